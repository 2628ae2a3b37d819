; STACKUSE program [arguments]: runs the program and, when the first program below it ends
; (int 21h AH=4Ch), writes that program's 64 KiB segment to CHILD.BIN in the current directory,
; so that the depth its stack reached can be read from the memory it left.
        cpu     386
        org     100h

start:
        call    keepOwnMemory
        call    parseCommandTail

        mov     ax, 3521h
        int     21h
        mov     [oldDos], bx
        mov     [oldDos + 2], es
        push    cs
        pop     es
        mov     dx, dosHook
        mov     ax, 2521h
        int     21h

        call    runProgram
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

%include "run_program.inc"

dumpName        db      "CHILD.BIN", 0
dumped          db      0
oldDos          dd      0
                times 256 db 0
stackTop:
programEnd:
