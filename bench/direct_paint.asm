; DIRECT: the reference for the paint benchmark. Writes the text of PAINT.TXT (CR LF lines) into
; the 80 x 25 colour text screen at B800h the plain way: each character over the cell's own
; background, CR and LF handled, the screen scrolled by moving its memory, the cursor moved once
; at the end.
        cpu     386
        org     100h

        mov     dx, textName
        mov     ax, 3D00h
        int     21h
        jc      .done
        mov     bx, ax
        mov     cx, 32768
        mov     dx, text
        mov     ah, 3Fh
        int     21h
        jc      .done
        mov     [length], ax
        mov     ah, 3Eh
        int     21h

        mov     ah, 03h
        xor     bh, bh
        int     10h
        mov     [row], dh
        mov     [column], dl
        mov     ax, 0B800h
        mov     es, ax
        mov     si, text
        mov     cx, [length]
.next:
        jcxz    .end
        dec     cx
        lodsb
        cmp     al, 13
        je      .return
        cmp     al, 10
        je      .lineFeed
        call    cellAddress
        mov     ah, [es:di + 1]
        and     ah, 0F0h
        or      ah, 07h
        mov     [es:di], ax
        inc     byte [column]
        cmp     byte [column], 80
        jb      .next
        mov     byte [column], 0
        call    lineDown
        jmp     .next
.return:
        mov     byte [column], 0
        jmp     .next
.lineFeed:
        call    lineDown
        jmp     .next
.end:
        push    cs
        pop     es
        mov     ah, 02h
        xor     bh, bh
        mov     dh, [row]
        mov     dl, [column]
        int     10h
.done:
        mov     ax, 4C00h
        int     21h

; DI: the offset of the cell at row, column.
cellAddress:
        push    ax
        movzx   di, byte [row]
        imul    di, di, 160
        movzx   ax, byte [column]
        shl     ax, 1
        add     di, ax
        pop     ax
        ret

lineDown:
        cmp     byte [row], 24
        jae     .scroll
        inc     byte [row]
        ret
.scroll:
        push    cx
        push    si
        push    ds
        push    es
        pop     ds
        mov     si, 160
        xor     di, di
        mov     cx, 24 * 80
        rep movsw
        mov     ah, [es:di + 1]
        mov     al, ' '
        mov     cx, 80
        rep stosw
        pop     ds
        pop     si
        pop     cx
        ret

textName        db      "PAINT.TXT", 0
length          dw      0
row             db      0
column          db      0
text:
