; DIRECT: the reference for the paint benchmark, a tight program that paints the text of PAINT.TXT
; (the dialogue's own redirected output, CR LF lines) into the 80 x 25 colour text screen at
; B800h: each character in grey over its cell's own background, lines longer than a row wrapped,
; the screen scrolled at the bottom by moving its memory in double words, the new row in the
; background of the row above, the cursor moved once at the end.
; Each row's run of characters is found with one string instruction (repne scasb for the CR, no
; further than the row's end; CR and LF are the only control characters of the text) and painted
; by a loop unrolled four times. DIRECT N reads the text the same way and paints nothing: the
; reference's own work.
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
        mov     bp, ax
        add     bp, text                ; BP: the end of the text
        mov     ah, 3Eh
        int     21h
        cmp     byte [82h], 'N'
        je      .done

        mov     ah, 03h
        xor     bh, bh
        int     10h                     ; DH, DL: the cursor's row and column
        movzx   bx, dh
        imul    bx, bx, 160             ; BX: the offset of the cursor's row
        movzx   di, dl
        shl     di, 1
        add     di, bx                  ; DI: the cursor's cell
        mov     ax, 0B800h
        mov     es, ax
        mov     dx, 07F0h               ; DL: the attribute bits kept, DH: the colour put in
        mov     si, text
.next:
        cmp     si, bp
        jae     .end
        mov     al, [si]
        cmp     al, 13
        je      .return
        cmp     al, 10
        je      .lineFeed
        ; The run: up to the next CR, within the text and the row.
        lea     cx, [bx + 160]
        sub     cx, di
        shr     cx, 1                   ; the row's cells left
        mov     ax, bp
        sub     ax, si
        cmp     cx, ax
        jbe     .scan
        mov     cx, ax
.scan:
        push    es
        push    di
        push    ds
        pop     es
        mov     di, si
        mov     al, 13
        repne scasb
        jne     .counted
        dec     di                      ; the CR is not part of the run
.counted:
        mov     cx, di
        sub     cx, si                  ; the run's length
        pop     di
        pop     es
        shr     cx, 1
        jnc     .pair
        call    paintOne
.pair:
        shr     cx, 1
        jnc     .fours
        call    paintOne
        call    paintOne
.fours:
        jcxz    .painted
.four:
        %rep 4
        lodsb
        mov     ah, [es:di + 1]
        and     ah, dl
        or      ah, dh
        stosw
        %endrep
        loop    .four
.painted:
        lea     ax, [bx + 160]
        cmp     di, ax
        jb      .next
        call    lineDown                ; the row is full
        jmp     .next
.return:
        inc     si
        mov     di, bx
        jmp     .next
.lineFeed:
        inc     si
        call    lineDown
        jmp     .next
.end:
        push    cs
        pop     es
        mov     ax, di
        sub     ax, bx
        shr     ax, 1
        mov     dl, al
        mov     ax, bx
        mov     cl, 160
        div     cl
        mov     dh, al
        mov     ah, 02h
        xor     bh, bh
        int     10h
.done:
        mov     ax, 4C00h
        int     21h

paintOne:
        lodsb
        mov     ah, [es:di + 1]
        and     ah, dl
        or      ah, dh
        stosw
        ret

; To the start of the next row, scrolling at the bottom; the new row takes the background of the
; row above.
lineDown:
        cmp     bx, 24 * 160
        jae     .scroll
        add     bx, 160
        mov     di, bx
        ret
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
        and     ah, dl
        or      ah, dh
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
text:
