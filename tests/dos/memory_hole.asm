; HOLE kk program [arguments]: runs the program in a memory block of kk KiB (decimal) and records
; its exit code in EXIT.TXT in the current directory. The helper keeps only its own memory,
; takes a block of kk KiB and then all the memory above it, gives the first block back and runs
; the program, which DOS then places in that hole (after its copy of the environment). Both
; blocks are freed again afterwards, so that DOS's free memory is as before.
        cpu     386
        org     100h

start:
        call    keepOwnMemory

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
        call    parseProgramAndTail
        cmp     byte [programPath], 0
        je      .fail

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

        call    runProgram
        jc      .fail
        mov     es, [above]
        mov     ah, 49h
        int     21h
        push    cs
        pop     es

        mov     di, exitText
        call    storeExitCode
        mov     dx, exitName
        mov     si, exitText
        mov     cx, di
        sub     cx, si
        call    writeFile
        jc      .fail
        mov     ax, 4C00h
        int     21h
.fail:
        mov     ax, 4C01h
        int     21h

%include "run_program.inc"
%include "record.inc"

exitName        db      "EXIT.TXT", 0
exitText        db      "000"
hole            dw      0
above           dw      0
                times 256 db 0
stackTop:
programEnd:
