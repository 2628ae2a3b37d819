; SHADOW program [arguments]: runs the program as a multitasker would, with a shadow buffer for
; the 80 x 25 colour text screen. int 10h AH=FEh answers with the address of the buffer (a copy
; of the screen as it was), and AH=FFh copies CX cells from ES:DI in the buffer onto the real
; screen; nothing else reaches the real screen from the buffer. Afterwards the buffer is written
; to SHADOW.BIN, with the same two-byte header (columns, rows) as VIDEO D's VSCREEN.BIN.
        cpu     386
        org     100h

kCells  equ     80 * 25

start:
        call    keepOwnMemory
        call    parseCommandTail

        push    ds
        mov     ax, 0B800h
        mov     ds, ax
        xor     si, si
        mov     di, shadow
        mov     cx, kCells
        rep movsw
        pop     ds

        mov     ax, 3510h
        int     21h
        mov     [oldVideo], bx
        mov     [oldVideo + 2], es
        push    cs
        pop     es
        mov     dx, videoHook
        mov     ax, 2510h
        int     21h

        call    runProgram
        push    ds
        lds     dx, [oldVideo]
        mov     ax, 2510h
        int     21h
        pop     ds

        mov     dx, dumpName
        mov     si, header
        mov     cx, 2 + kCells * 2
        call    writeFile
        mov     ax, 4C00h
        int     21h

videoHook:
        cmp     ah, 0FEh
        je      .address
        cmp     ah, 0FFh
        je      .update
        jmp     far [cs:oldVideo]
.address:
        push    cs
        pop     es
        mov     di, shadow
        iret
.update:
        push    ax
        push    cx
        push    si
        push    di
        push    ds
        push    es
        push    es
        pop     ds
        mov     si, di
        sub     di, shadow
        mov     ax, 0B800h
        mov     es, ax
        rep movsw
        pop     es
        pop     ds
        pop     di
        pop     si
        pop     cx
        pop     ax
        iret

%include "run_program.inc"
%include "record.inc"

dumpName        db      "SHADOW.BIN", 0
oldVideo        dd      0
header          db      80, 25
shadow          times kCells dw 0
                times 256 db 0
stackTop:
programEnd:
