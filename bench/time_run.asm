; TIMERUN program [arguments]: runs the program and appends the emulated time it took, in
; timer counts of 1/1193182 s, to TIME.TXT as a decimal line. The timer's channel 0 is set to
; count down linearly (mode 2) with the BIOS's period, so that the BIOS tick count and the
; counter together give the time.
        cpu     386
        org     100h

start:
        call    keepOwnMemory
        call    parseCommandTail

        cli
        mov     al, 34h                 ; channel 0, both bytes, mode 2
        out     43h, al
        xor     al, al
        out     40h, al
        out     40h, al
        sti
        call    now
        mov     [started], eax

        call    runProgram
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

%include "run_program.inc"

timeName        db      "TIME.TXT", 0
started         dd      0
number          times 12 db ' '
                db      13, 10
                times 256 db 0
stackTop:
programEnd:
