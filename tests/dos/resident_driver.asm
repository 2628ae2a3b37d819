; Resident test driver. Its first 4096 bytes are a driver image that the host built from a
; readable description (nasm -DIMAGE="file"); the image's bytes 0-2 jump to the install code
; after it and its byte 3 is an IRET, the driver's interrupt handler. The install code hooks the
; interrupt whose number the image's parameter block holds and stays resident with the image.
        cpu     386
        org     100h

image:
        incbin  IMAGE, 0, 4096
        times   ($ - image) - 4096 db 0 ; an image shorter than 4096 bytes fails here

install:
        mov     bx, [image + 6]         ; paramsPtr: offset of the parameter block when loaded
        mov     al, [bx]                ; vectorNumber
        mov     dx, image + 3
        mov     ah, 25h
        int     21h
        mov     es, [2Ch]               ; the environment is not needed while resident
        mov     ah, 49h
        int     21h
        mov     dx, (100h + 4096) / 16  ; keep the program segment prefix and the image
        mov     ax, 3100h
        int     21h
