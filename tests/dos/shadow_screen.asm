; SHADOW program [arguments]: runs the program as a multitasker would, with a shadow buffer for
; the 80 x 25 colour text screen. int 10h AH=FEh answers with the address of the buffer (a copy
; of the screen as it was), and AH=FFh copies CX cells from ES:DI in the buffer onto the real
; screen; nothing else reaches the real screen from the buffer. Afterwards the buffer is written
; to SHADOW.BIN, with the same two-byte header (columns, rows) as VIDEO D's VSCREEN.BIN.
        cpu     386
        org     100h

kCells  equ     80 * 25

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
        lds     dx, [oldVideo]
        mov     ax, 2510h
        int     21h
        pop     ds

        mov     dx, dumpName
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .done
        mov     bx, ax
        mov     dx, header
        mov     cx, 2 + kCells * 2
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.done:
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

dumpName        db      "SHADOW.BIN", 0
savedStack      dw      0
oldVideo        dd      0
execBlock       dw      0, childTail, 0, 5Ch, 0, 6Ch, 0
programPath     times 128 db 0
childTail       times 130 db 0
header          db      80, 25
shadow          times kCells dw 0
                times 256 db 0
stackTop:
programEnd:
