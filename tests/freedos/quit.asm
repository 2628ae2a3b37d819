; QUIT: ends the test machine. QEMU's isa-debug-exit device at port F4h makes QEMU exit with
; status 2n+1 for the byte n written; 0 gives status 1, which the runner takes for a clean end.
        org     100h
        mov     dx, 0F4h
        xor     al, al
        out     dx, al
        int     20h                     ; without the device: back to DOS
