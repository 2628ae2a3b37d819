; TESTRUN program [arguments]: runs one program in a DOSBox test session and records what the
; host checks afterwards, in the current directory:
;   EXIT.TXT    the program's exit code in decimal ("255"), followed by " keys ran out" when the
;               program asked for more keys than KEYS.BIN held (it was then given Ctrl-C);
;   SCREEN.BIN  the text screen after the program ended: 80 x 25 cells of character and
;               attribute, 4000 bytes;
;   SNAPn.BIN   the screen at the n-th marker of KEYS.BIN (n = 1 to 9).
; The word FFFDh of KEYS.BIN, once the program has taken every key before it and waits for the
; next one, rewrites DRV.COM in the current directory with the bytes of SWAP.BIN (at most 8 KiB)
; through a handle of its own, and cuts it there: another system changing a shared file while
; the program waits.
; EXIT.TXT also says " int 1Bh not restored" when the program left the Ctrl-Break vector changed
; (the runner then restores it, so that the session goes on).
; Before the program starts the screen is cleared to grey on blue, so that a program keeping the
; background leaves every attribute's high nibble at 1.
; KEYS.BIN, when present, holds the keys to type, one little-endian word each (scan code in the
; high byte, character in the low byte), and the marker word FFFFh where a screen snapshot is
; to be taken. The keys are pushed into the BIOS keyboard buffer (int 16h AH=05h) whenever the
; program calls int 16h and the buffer has room; a marker waits until the program has taken
; every key before it and waits for the next one. The word FFFEh raises int 1Bh there, as the
; BIOS does for Ctrl-Break (the key word 0000h that the BIOS would also buffer is left out, so
; that only the program's int 1Bh handler can notice it).
; Standard input and output are left to the program, so that the batch file can redirect them.
        cpu     386
        org     100h

kMaxKeys        equ     1024
kMarker         equ     0FFFFh
kCtrlBreak      equ     0FFFEh
kRewrite        equ     0FFFDh
kSwapRoom       equ     8192
kCtrlC          equ     2E03h
kScreenBytes    equ     80 * 25 * 2

start:
        call    keepOwnMemory
        call    parseCommandTail
        call    loadKeys
        call    clearScreen
.flushKeys:                             ; keys an earlier program left unread are not this one's
        mov     ah, 01h
        int     16h
        jz      .keysFlushed
        xor     ah, ah
        int     16h
        jmp     .flushKeys
.keysFlushed:

        cmp     word [keyCount], 0
        je      .exec
        mov     ax, 3516h
        int     21h
        mov     [oldKeyboard], bx
        mov     [oldKeyboard + 2], es
        push    cs
        pop     es
        mov     dx, keyboardHook
        mov     ax, 2516h
        int     21h
        mov     byte [hooked], 1

.exec:
        mov     ax, 351Bh
        int     21h
        mov     [breakVector], bx
        mov     [breakVector + 2], es
        call    runProgram
        jnc     .ran
        mov     byte [execFailed], 1
.ran:
        cmp     byte [hooked], 0
        je      .record
        push    ds
        lds     dx, [oldKeyboard]
        mov     ax, 2516h
        int     21h
        pop     ds

.record:
        mov     ax, 351Bh
        int     21h
        cmp     bx, [breakVector]
        jne     .breakVectorChanged
        mov     ax, es
        cmp     ax, [breakVector + 2]
        je      .breakVectorKept
.breakVectorChanged:
        mov     byte [breakVectorLeft], 1
        push    ds
        lds     dx, [breakVector]
        mov     ax, 251Bh
        int     21h
        pop     ds
.breakVectorKept:
        push    cs
        pop     es
        call    writeExitCode
        mov     dx, screenName
        call    writeScreen
        mov     ax, 4C00h
        int     21h

loadKeys:
        mov     dx, keysName
        mov     ax, 3D00h
        int     21h
        jc      .none
        mov     bx, ax
        mov     cx, kMaxKeys * 2
        mov     dx, keyScript
        mov     ah, 3Fh
        int     21h
        jc      .close
        shr     ax, 1
        mov     [keyCount], ax
.close:
        mov     ah, 3Eh
        int     21h
.none:
        ret

clearScreen:
        mov     ax, 0600h
        mov     bh, 17h
        xor     cx, cx
        mov     dx, 184Fh
        int     10h
        mov     ah, 02h
        xor     bh, bh
        xor     dx, dx
        int     10h
        ret

writeExitCode:
        mov     di, exitText
        cmp     byte [execFailed], 0
        je      .code
        mov     si, execFailedText
        call    copyText
        jmp     .write
.code:
        call    storeExitCode
        cmp     byte [keysRanOut], 0
        je      .vector
        mov     si, ranOutText
        call    copyText
.vector:
        cmp     byte [breakVectorLeft], 0
        je      .write
        mov     si, vectorLeftText
        call    copyText
.write:
        mov     dx, exitName
        mov     si, exitText
        mov     cx, di
        sub     cx, si
        jmp     writeFile

; Copies the zero-terminated text at SI to DI.
copyText:
        lodsb
        test    al, al
        jz      .done
        stosb
        jmp     copyText
.done:
        ret

; Writes the text screen to the file named at DX.
writeScreen:
        mov     ax, 0B800h
        xor     si, si
        mov     cx, kScreenBytes
        jmp     writeFarFile

; The keyboard hook: before each read or status call, tops up the BIOS buffer from the script.
keyboardHook:
        cmp     ah, 00h
        je      .feed
        cmp     ah, 01h
        je      .feed
        cmp     ah, 10h
        je      .feed
        cmp     ah, 11h
        je      .feed
        jmp     far [cs:oldKeyboard]
.feed:
        pusha
        push    ds
        push    es
        push    cs
        pop     ds
        push    cs
        pop     es
        mov     [function], ah
        call    topUp
        pop     es
        pop     ds
        popa
        jmp     far [cs:oldKeyboard]

callOldKeyboard:
        pushf
        call    far [oldKeyboard]
        ret

; True (ZF clear) when the program waits for a key: a blocking read with the buffer empty.
programWaits:
        test    byte [function], 0EFh   ; functions 00h and 10h
        jnz     .no
        mov     ah, 01h
        call    callOldKeyboard
        jnz     .no                     ; a key is waiting
        or      al, 1                   ; clear ZF
        ret
.no:
        cmp     al, al                  ; set ZF
        ret

topUp:
        mov     bx, [keyNext]
        cmp     bx, [keyCount]
        jae     .exhausted
        shl     bx, 1
        mov     cx, [keyScript + bx]
        cmp     cx, kMarker
        je      .marker
        cmp     cx, kCtrlBreak
        je      .ctrlBreak
        cmp     cx, kRewrite
        je      .rewrite
        mov     ah, 05h
        call    callOldKeyboard
        test    al, al
        jnz     .done                   ; the buffer is full
        inc     word [keyNext]
        jmp     topUp
.marker:
        call    programWaits
        jz      .done
        inc     byte [snapshotName + 4]
        mov     dx, snapshotName
        call    writeScreen
        inc     word [keyNext]
        jmp     topUp
.ctrlBreak:
        int     1Bh
        inc     word [keyNext]
        jmp     topUp
.rewrite:
        call    programWaits
        jz      .done
        call    rewriteDriver
        inc     word [keyNext]
        jmp     topUp
.exhausted:
        cmp     byte [keysRanOut], 0
        jne     .done
        call    programWaits
        jz      .done
        mov     byte [keysRanOut], 1
        mov     cx, kCtrlC
        mov     ah, 05h
        call    callOldKeyboard
.done:
        ret

; DRV.COM rewritten with the bytes of SWAP.BIN; nothing happens when either cannot be opened.
rewriteDriver:
        mov     dx, swapName
        mov     ax, 3D00h
        int     21h
        jc      .done
        mov     bx, ax
        mov     cx, kSwapRoom
        mov     dx, swapBuffer
        mov     ah, 3Fh
        int     21h
        jc      .close
        mov     [swapCount], ax
.close:
        mov     ah, 3Eh
        int     21h
        mov     dx, swapTarget
        mov     ax, 3D01h
        int     21h
        jc      .done
        mov     bx, ax
        mov     cx, [swapCount]
        mov     dx, swapBuffer
        mov     ah, 40h
        int     21h
        xor     cx, cx                  ; a write of nothing cuts the file at the position
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.done:
        ret

%include "run_program.inc"
%include "record.inc"

keysName        db      "KEYS.BIN", 0
exitName        db      "EXIT.TXT", 0
screenName      db      "SCREEN.BIN", 0
snapshotName    db      "SNAP0.BIN", 0
swapName        db      "SWAP.BIN", 0
swapTarget      db      "DRV.COM", 0
execFailedText  db      "exec failed", 0
ranOutText      db      " keys ran out", 0
vectorLeftText  db      " int 1Bh not restored", 0

hooked          db      0
execFailed      db      0
keysRanOut      db      0
breakVectorLeft db      0
function        db      0
keyCount        dw      0
keyNext         dw      0
swapCount       dw      0
oldKeyboard     dd      0
breakVector     dd      0

exitText        times 64 db 0
keyScript       times kMaxKeys dw 0
swapBuffer      times kSwapRoom db 0
                times 512 db 0
stackTop:
programEnd:
