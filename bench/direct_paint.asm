; DIRECT: the reference for the paint benchmark. Writes the text of PAINT.TXT (CR LF lines) into
; the 80 x 25 colour text screen at B800h the plain fast way: each character in grey over the
; cell's own background through a running cell pointer, CR and LF handled, the screen scrolled by
; moving its memory in double words, the cursor moved once at the end.
; DIRECT N reads the text the same way and paints nothing: the reference's own work.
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
        cmp     byte [82h], 'N'
        je      .done

        mov     ah, 03h
        xor     bh, bh
        int     10h                     ; DH, DL: the cursor's row and column
        mov     ax, 0B800h
        mov     es, ax
        call    cellAddress
        mov     si, text
        mov     cx, [length]
        jcxz    .end
.next:
        lodsb
        cmp     al, 13
        jbe     .control
        mov     ah, [es:di + 1]
        and     ah, 0F0h
        or      ah, 07h
        stosw
        inc     dl
        cmp     dl, 80
        jb      .more
        call    lineDown
.more:
        loop    .next
        jmp     .end
.control:
        je      .return
        cmp     al, 10
        jne     .more
        call    lineDown
        loop    .next
        jmp     .end
.return:
        xor     dl, dl
        call    cellAddress
        loop    .next
.end:
        push    cs
        pop     es
        mov     ah, 02h
        xor     bh, bh
        int     10h
.done:
        mov     ax, 4C00h
        int     21h

; DI: the offset of the cell at row DH, column DL.
cellAddress:
        push    ax
        movzx   di, dh
        imul    di, di, 160
        movzx   ax, dl
        shl     ax, 1
        add     di, ax
        pop     ax
        ret

; To the start of the next row, scrolling at the bottom; the new row takes the background of the
; row above.
lineDown:
        xor     dl, dl
        cmp     dh, 24
        jae     .scroll
        inc     dh
        jmp     cellAddress
.scroll:
        push    cx
        push    si
        push    ds
        push    es
        pop     ds
        mov     si, 160
        xor     di, di
        mov     cx, 24 * 80 / 2
        rep movsd
        mov     ah, [es:di + 1]
        and     ah, 0F0h
        or      ah, 07h
        mov     al, ' '
        push    ax
        shl     eax, 16
        pop     ax
        mov     cx, 80 / 2
        rep stosd
        sub     di, 160
        pop     ds
        pop     si
        pop     cx
        ret

textName        db      "PAINT.TXT", 0
length          dw      0
text:
