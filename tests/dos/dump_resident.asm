; DUMPRES hh: writes the 4096 bytes at offset 100h of the segment that interrupt vector hh
; (two hexadecimal digits) points to, a resident driver's image, to standard output.
; Exit code 0, or 1 on a bad argument or a failed write.
        cpu     386
        org     100h

        mov     si, 81h
.skipBlanks:
        lodsb
        cmp     al, ' '
        je      .skipBlanks
        call    hexDigit
        jc      .fail
        mov     bl, al
        lodsb
        call    hexDigit
        jc      .fail
        shl     bl, 4
        or      bl, al
        xor     bh, bh
        shl     bx, 2
        xor     ax, ax
        mov     es, ax
        mov     ax, [es:bx + 2]
        mov     bx, 1
        mov     cx, 4096
        mov     dx, 100h
        mov     ds, ax
        mov     ah, 40h
        int     21h
        jc      .fail
        cmp     ax, 4096
        jne     .fail
        mov     ax, 4C00h
        int     21h
.fail:
        mov     ax, 4C01h
        int     21h

; AL: an ASCII hexadecimal digit (0-9, A-F, a-f) -> its value, carry set when it is none.
hexDigit:
        cmp     al, '0'
        jb      .none
        cmp     al, '9'
        jbe     .decimal
        or      al, 20h
        cmp     al, 'a'
        jb      .none
        cmp     al, 'f'
        ja      .none
        sub     al, 'a' - 10
        clc
        ret
.decimal:
        sub     al, '0'
        clc
        ret
.none:
        stc
        ret
