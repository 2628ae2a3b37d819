; HOLE kk program [arguments]: runs the program in a memory block of kk KiB (decimal) and records
; its exit code in EXIT.TXT in the current directory. The helper keeps only its own memory,
; takes a block of kk KiB and then all the memory above it, gives the first block back and runs
; the program, which DOS then places in that hole (after its copy of the environment). Both
; blocks are freed again afterwards, so that DOS's free memory is as before.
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
        add     cx, si                  ; CX: end of the command tail
        xor     bx, bx                  ; the hole's size in KiB
.skip:
        cmp     si, cx
        jae     .fail
        lodsb
        cmp     al, ' '
        je      .skip
.size:
        sub     al, '0'
        cmp     al, 9
        ja      .fail
        imul    bx, bx, 10
        xor     ah, ah
        add     bx, ax
        cmp     si, cx
        jae     .fail
        lodsb
        cmp     al, ' '
        jne     .size
.skipPath:
        cmp     si, cx
        jae     .fail
        lodsb
        cmp     al, ' '
        je      .skipPath
        mov     di, programPath
.copyPath:
        stosb
        cmp     si, cx
        jae     .pathDone
        lodsb
        cmp     al, ' '
        je      .pathDoneBack
        cmp     al, 0Dh
        jne     .copyPath
.pathDoneBack:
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

        shl     bx, 6                   ; KiB to paragraphs
        mov     ah, 48h
        int     21h
        jc      .fail
        mov     [hole], ax
        mov     bx, 0FFFFh              ; fails, and says how much is left
        mov     ah, 48h
        int     21h
        mov     ah, 48h
        int     21h
        jc      .fail
        mov     [above], ax
        mov     es, [hole]
        mov     ah, 49h
        int     21h
        push    cs
        pop     es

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
        jc      .fail
        mov     es, [above]
        mov     ah, 49h
        int     21h
        push    cs
        pop     es

        mov     ah, 4Dh
        int     21h
        xor     ah, ah
        mov     di, exitText + 3
        mov     bl, 10
.digit:
        div     bl
        add     ah, '0'
        dec     di
        mov     [di], ah
        xor     ah, ah
        test    al, al
        jnz     .digit
        mov     dx, exitName
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .fail
        mov     bx, ax
        mov     dx, di
        mov     cx, exitText + 3
        sub     cx, di
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
        mov     ax, 4C00h
        int     21h
.fail:
        mov     ax, 4C01h
        int     21h

exitName        db      "EXIT.TXT", 0
exitText        db      "000"
hole            dw      0
above           dw      0
savedStack      dw      0
execBlock       dw      0, childTail, 0, 5Ch, 0, 6Ch, 0
programPath     times 128 db 0
childTail       times 130 db 0
                times 256 db 0
stackTop:
programEnd:
