; TIMERUN program [arguments]: runs the program and appends the emulated time it took, in
; timer counts of 1/1193182 s, to TIME.TXT as a decimal line. The timer's channel 0 is set to
; count down linearly (mode 2) with the BIOS's period, so that the BIOS tick count and the
; counter together give the time.
        cpu     386
        org     100h

start:
        mov     sp, stackTop
        mov     bx, (programEnd - $$ + 100h + 15) / 16
        mov     ah, 4Ah
        int     21h

        mov     si, 81h
        mov     cl, [80h]
        xor     ch, ch
        add     cx, si
.skip:
        cmp     si, cx
        jae     .pathDone
        cmp     byte [si], ' '
        jne     .path
        inc     si
        jmp     .skip
.path:
        mov     di, programPath
.copyPath:
        cmp     si, cx
        jae     .pathDone
        lodsb
        cmp     al, ' '
        je      .pathEnd
        cmp     al, 0Dh
        je      .pathEnd
        stosb
        jmp     .copyPath
.pathEnd:
        dec     si
.pathDone:
        mov     byte [di], 0
        mov     di, childTail + 1
.copyTail:
        cmp     si, cx
        jae     .tailDone
        movsb
        jmp     .copyTail
.tailDone:
        mov     byte [di], 0Dh
        mov     ax, di
        sub     ax, childTail + 1
        mov     [childTail], al

        cli
        mov     al, 34h                 ; channel 0, both bytes, mode 2
        out     43h, al
        xor     al, al
        out     40h, al
        out     40h, al
        sti
        call    now
        mov     [started], eax

        mov     [execBlock + 4], cs
        mov     [execBlock + 8], cs
        mov     [execBlock + 12], cs
        mov     [savedStack], sp
        mov     bx, execBlock
        mov     dx, programPath
        mov     ax, 4B00h
        int     21h
        cli
        mov     bx, cs
        mov     ss, bx
        mov     sp, [cs:savedStack]
        sti
        mov     ds, bx
        mov     es, bx
        call    now
        sub     eax, [started]

        mov     di, number + 12
        mov     ebx, 10
.digit:
        xor     edx, edx
        div     ebx
        add     dl, '0'
        dec     di
        mov     [di], dl
        test    eax, eax
        jnz     .digit
        mov     dx, timeName
        mov     ax, 3D01h
        int     21h
        jnc     .opened
        mov     dx, timeName
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .done
.opened:
        mov     bx, ax
        mov     ax, 4202h               ; to the end of the file
        xor     cx, cx
        xor     dx, dx
        int     21h
        mov     dx, di
        mov     cx, number + 14
        sub     cx, di
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.done:
        mov     ax, 4C00h
        int     21h

; EAX: the time now in timer counts (BIOS ticks * 65536 + counts since the last tick).
now:
        push    es
        xor     ax, ax
        mov     es, ax
.again:
        mov     ebx, [es:46Ch]
        mov     al, 0                   ; latch channel 0
        out     43h, al
        in      al, 40h
        mov     cl, al
        in      al, 40h
        mov     ch, al
        cmp     ebx, [es:46Ch]
        jne     .again
        neg     cx                      ; counts since the reload
        shl     ebx, 16
        movzx   eax, cx
        add     eax, ebx
        pop     es
        ret

timeName        db      "TIME.TXT", 0
started         dd      0
savedStack      dw      0
execBlock       dw      0, childTail, 0, 5Ch, 0, 6Ch, 0
number          times 12 db ' '
                db      13, 10
programPath     times 128 db 0
childTail       times 130 db 0
                times 256 db 0
stackTop:
programEnd:
