; Install code of the sample display driver. The driver file's first 4096 bytes (header, tables,
; settings) come from the driver builder; this code follows them at file offset 4096, and the
; file's first bytes jump to its start. Run on DOS, it either reports the copy already resident
; behind the interrupt the parameter block names, with the settings that copy holds (errorlevel
; 1), or hooks that interrupt and stays resident with the whole file (errorlevel 0).
; tools/embed_sample_driver.sh turns the assembled bytes into the builder's C++ source.
        cpu     8086
        org     100h + 4096

kMultiModeTag   equ     4031h
kTagAt          equ     104h            ; the header words, at their offsets when loaded
kParamsPtrAt    equ     106h
kConfigPtrAt    equ     10Ah

start:
        cld
        mov     bx, [kParamsPtrAt]
        mov     al, [bx]                ; vectorNumber
        mov     ah, 35h
        int     21h                     ; ES: the segment behind the vector
        cmp     word [es:kTagAt], kMultiModeTag
        jne     install
        mov     si, signature
        mov     di, si
        mov     cx, signatureEnd - signature
        repe    cmpsb
        je      alreadyResident

install:
        mov     bx, [kParamsPtrAt]
        mov     al, [bx]
        mov     dx, handler
        mov     ah, 25h
        int     21h
        mov     dx, installedText
        call    printText
        mov     bx, [kParamsPtrAt]
        mov     al, [bx]
        call    printHexByte
        mov     dx, installedEnd
        call    printText
        mov     es, [2Ch]               ; the environment is not needed while resident
        mov     ah, 49h
        int     21h
        mov     word [2Ch], 0
        mov     dx, (programEnd - $$ + 100h + 4096 + 15) / 16
        mov     ax, 3100h
        int     21h

; ES: the resident copy. Its own header words locate the settings it holds.
alreadyResident:
        mov     dx, residentText
        call    printText
        mov     bx, [kParamsPtrAt]
        mov     al, [bx]
        call    printHexByte
        mov     dx, residentEnd
        call    printText
        mov     dx, vectorText
        call    printText
        mov     bx, [es:kParamsPtrAt]
        mov     al, [es:bx]
        call    printHexByte
        mov     dx, lineEnd
        call    printText

        mov     si, settings
.setting:
        mov     dx, [si]                ; the label
        call    printText
        mov     bx, [si + 2]            ; the header word that locates the region
        mov     bx, [es:bx]
        add     bl, [si + 4]            ; the byte's place in the region
        adc     bh, 0
        mov     al, [es:bx]
        add     al, [si + 5]            ; a mode index shown as the menu numbers it
        call    printByte
        mov     dx, lineEnd
        call    printText
        add     si, 6
        cmp     si, settingsEnd
        jb      .setting

        mov     dx, colorsText          ; the colours: ADIINFO names them
        call    printText
        mov     ax, 4C01h
        int     21h

; The driver's interrupt handler.
handler:
        iret

; DX: a text ending in "$", written to standard output.
printText:
        mov     ah, 09h
        int     21h
        ret

; AL: written as two hexadecimal digits and "h".
printHexByte:
        push    ax
        mov     cl, 4
        shr     al, cl
        call    hexDigit
        mov     [numberText], al
        pop     ax
        and     al, 0Fh
        call    hexDigit
        mov     [numberText + 1], al
        mov     word [numberText + 2], 'h$'
        mov     dx, numberText
        jmp     printText

; AL: a value 0 to 15 -> its hexadecimal digit.
hexDigit:
        add     al, '0'
        cmp     al, '9'
        jbe     .done
        add     al, 'A' - '0' - 10
.done:
        ret

; AL: written in decimal, right-aligned in a field of 4 characters.
printByte:
        mov     word [numberText], '  '
        mov     word [numberText + 2], '  '
        mov     byte [numberText + 4], '$'
        mov     di, numberText + 3
        mov     bl, 10
.digit:
        xor     ah, ah
        div     bl
        add     ah, '0'
        mov     [di], ah
        dec     di
        test    al, al
        jnz     .digit
        mov     dx, numberText
        jmp     printText

signature       db      "VGA Card sample ADI driver 1"
signatureEnd:

installedText   db      "AutoCAD ADI driver installed, resident on interrupt $"
installedEnd    db      ".", 13, 10, "$"
residentText    db      "AutoCAD ADI driver already resident on interrupt $"
residentEnd     db      ", not installed again.", 13, 10
                db      "Settings held in memory:", 13, 10, "$"
vectorText      db      "   Interrupt vector no       $"
colorsText      db      "   Colors: ADIINFO names each one and whether the file's differ.", 13, 10, "$"
lineEnd         db      13, 10, "$"

; Each setting: its label, the header word that locates its region, its place in the region, and
; what is added to the byte to show it (the AutoCAD mode's index counts from 0, the number the
; installer's menu gives it from 1).
settings:
        dw      acadText, kParamsPtrAt
        db      3, 1
        dw      shadeText, kParamsPtrAt
        db      4, 0
        dw      shade256Text, kParamsPtrAt
        db      5, 0
        dw      statusText, kConfigPtrAt
        db      0, 0
        dw      menuText, kConfigPtrAt
        db      1, 0
        dw      promptText, kConfigPtrAt
        db      2, 0
settingsEnd:

acadText        db      "   AutoCAD mode (menu)      $"
shadeText       db      "   AutoShade mode index     $"
shade256Text    db      "   AutoShade 256 colors     $"
statusText      db      "   Status Lines             $"
menuText        db      "   Screen Menu Characters   $"
promptText      db      "   Command Prompt Lines     $"

numberText      db      "    $"
programEnd:
