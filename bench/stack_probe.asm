; STACKUSE program [arguments]: runs the program and, when the first program below it ends
; (int 21h AH=4Ch), writes that program's 64 KiB segment to CHILD.BIN in the current directory,
; so that the depth its stack reached can be read from the memory it left.
        cpu     386
        org     100h

start:
        mov     sp, stackTop
        mov     bx, (programEnd - $$ + 100h + 15) / 16
        mov     ah, 4Ah                 ; keep only this program's memory, so EXEC has room
        int     21h

        mov     si, 81h                 ; the program's path, then the tail handed on to it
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

        mov     ax, 3521h
        int     21h
        mov     [oldDos], bx
        mov     [oldDos + 2], es
        push    cs
        pop     es
        mov     dx, dosHook
        mov     ax, 2521h
        int     21h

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
        push    ds
        lds     dx, [oldDos]
        mov     ax, 2521h
        int     21h
        pop     ds
        mov     ax, 4C00h
        int     21h

callDos:
        pushf
        call    far [cs:oldDos]
        ret

dosHook:
        cmp     ah, 4Ch
        jne     .chain
        cmp     byte [cs:dumped], 0
        jne     .chain
        mov     byte [cs:dumped], 1
        pusha
        push    ds
        mov     bp, sp
        mov     si, [bp + 18 + 2]       ; the ending program's CS from its interrupt frame
        push    cs
        pop     ds
        mov     dx, dumpName
        xor     cx, cx
        mov     ah, 3Ch
        call    callDos
        jc      .done
        mov     bx, ax
        mov     ds, si
        xor     dx, dx
        mov     cx, 8000h
        mov     ah, 40h
        call    callDos
        mov     dx, 8000h
        mov     cx, 8000h
        mov     ah, 40h
        call    callDos
        mov     ah, 3Eh
        call    callDos
.done:
        pop     ds
        popa
.chain:
        jmp     far [cs:oldDos]

dumpName        db      "CHILD.BIN", 0
dumped          db      0
savedStack      dw      0
oldDos          dd      0
execBlock       dw      0, childTail, 0, 5Ch, 0, 6Ch, 0
programPath     times 128 db 0
childTail       times 130 db 0
                times 256 db 0
stackTop:
programEnd:
