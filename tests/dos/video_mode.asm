; VIDEO mm[L]: sets video mode mm (two hexadecimal digits) through the BIOS; with L the 8 x 8
; font is loaded as well (43 rows on an EGA, 50 on a VGA). A text mode is then cleared to grey
; on blue on every row and column, so that a program keeping the background leaves every
; attribute's high nibble at 1.
; VIDEO D: writes the active text page to VSCREEN.BIN in the current directory: a byte with the
; number of columns, one with the number of rows, then each cell's character and attribute, then
; the word the hardware cursor stands at (the CRTC's cursor location less its start address, in
; cells from the page's start).
        cpu     386
        org     100h

        mov     si, 82h
        mov     al, [si]
        cmp     al, 'D'
        je      dump
        call    hexDigit
        mov     bl, al
        inc     si
        mov     al, [si]
        call    hexDigit
        shl     bl, 4
        or      al, bl
        mov     [mode], al
        xor     ah, ah
        int     10h
        cmp     byte [si + 1], 'L'
        jne     .clear
        mov     ax, 1112h
        xor     bl, bl
        int     10h
.clear:
        mov     al, [mode]
        cmp     al, 3
        jbe     .text
        cmp     al, 7
        jne     .done
.text:
        call    screenSize
        mov     dh, cl
        dec     dh
        mov     dl, ch
        dec     dl
        mov     ax, 0600h
        mov     bh, 17h
        xor     cx, cx
        int     10h
        mov     ah, 02h
        xor     bh, bh
        xor     dx, dx
        int     10h
.done:
        mov     ax, 4C00h
        int     21h

; CH: columns, CL: rows of the current text mode, from the BIOS data area.
screenSize:
        push    es
        mov     ax, 40h
        mov     es, ax
        mov     ch, [es:4Ah]
        mov     cl, [es:84h]
        inc     cl
        cmp     cl, 1
        jne     .known
        mov     cl, 25
.known:
        pop     es
        ret

dump:
        call    screenSize
        mov     [header], ch
        mov     [header + 1], cl
        mov     al, ch
        mul     cl
        shl     ax, 1
        mov     [cellBytes], ax
        mov     ah, 0Fh
        int     10h
        and     al, 7Fh
        mov     word [videoSegment], 0B800h
        cmp     al, 7
        jne     .segment
        mov     word [videoSegment], 0B000h
.segment:
        push    es
        mov     ax, 40h
        mov     es, ax
        mov     ax, [es:4Eh]
        mov     [pageStart], ax
        mov     dx, [es:63h]            ; the CRTC's index port
        pop     es
        mov     al, 0Eh
        call    crtcRegister
        mov     bh, al
        mov     al, 0Fh
        call    crtcRegister
        mov     bl, al
        mov     al, 0Ch
        call    crtcRegister
        mov     ch, al
        mov     al, 0Dh
        call    crtcRegister
        mov     cl, al
        sub     bx, cx
        mov     [cursorCell], bx
        mov     dx, dumpName
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .fail
        mov     bx, ax
        mov     dx, header
        mov     cx, 2
        mov     ah, 40h
        int     21h
        push    ds
        mov     dx, [pageStart]
        mov     cx, [cellBytes]
        mov     ds, [videoSegment]
        mov     ah, 40h
        int     21h
        pop     ds
        mov     dx, cursorCell
        mov     cx, 2
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
        mov     ax, 4C00h
        int     21h
.fail:
        mov     ax, 4C01h
        int     21h

; AL: the CRTC register AL, through the index port DX.
crtcRegister:
        out     dx, al
        inc     dx
        in      al, dx
        dec     dx
        ret

hexDigit:
        cmp     al, '9'
        jbe     .decimal
        or      al, 20h
        sub     al, 'a' - 10
        ret
.decimal:
        sub     al, '0'
        ret

dumpName        db      "VSCREEN.BIN", 0
mode            db      0
header          db      0, 0
cellBytes       dw      0
videoSegment    dw      0
pageStart       dw      0
cursorCell      dw      0
