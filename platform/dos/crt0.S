// Start-up code of the DOS .COM programs. DOS enters at offset 0x100 with CS = DS = ES = SS, the
// stack at the top of the segment and the zero-filled data not cleared. The compiled code uses
// 32-bit registers, so an older processor is refused with a message before any of it runs.
        .code16
        .section .dos_entry, "ax"
        .globl  _start
_start:
        // Processor check in 8086 instructions: flags bits 12 to 15 read as all ones on an 8086
        // or 80186 and cannot be set on an 80286 in real mode.
        pushf
        pop     %bx                     // the flags as found, restored after the test
        mov     %bx, %ax
        and     $0x0FFF, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xF000, %ax
        cmp     $0xF000, %ax
        je      .Lno386
        mov     %bx, %ax
        or      $0xF000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %bx
        popf
        test    $0xF000, %ax
        jz      .Lno386

        movzwl  %sp, %esp               // compiled code addresses the stack through ESP
        cld
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb

        mov     $__init_array_start, %si
.Lconstructors:
        cmp     $__init_array_end, %si
        jae     .Lmain
        calll   *(%si)
        add     $4, %si
        jmp     .Lconstructors

.Lmain:
        calll   main
        mov     $0x4C, %ah              // the exit code is main's result in AL
        int     $0x21

.Lno386:
        mov     $.Lno386Message, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

.Lno386Message:
        .ascii  "This program needs an 80386 processor or later.\r\n$"
