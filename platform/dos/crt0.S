// Start-up code of the DOS .COM programs. DOS enters at offset 0x100 with CS = DS = ES = SS, the
// program in the largest free memory block, SP at FFFEh whatever the block's size, and the
// zero-filled data not cleared. The compiled code uses 32-bit registers, so an older processor
// is refused with a message before any of it runs.
        .code16
        .section .dos_entry, "ax"
        .globl  _start
_start:
        // The memory check comes first and writes nothing: in a block below 64 KiB the stack DOS
        // set lies beyond the block's end, in memory that belongs to others. The program needs
        // its code, its data and its stack (placed by com.ld after the data) inside the block;
        // PSP:0002 holds the segment just past the block.
        mov     %cs, %ax
        mov     0x02, %bx
        sub     %ax, %bx
        cmp     $__program_paragraphs, %bx
        jb      .Lno_memory
        mov     $__stack_top, %sp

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
        // The zero-filled data and the stack below its top start cleared, so that the depth the
        // stack reached can be read from the memory after a run. This is the only clear of that
        // memory, a double word at a time (com.ld aligns both ends to 4).
        mov     $__bss_start, %di
        mov     $__stack_top, %cx
        sub     %di, %cx
        shr     $2, %cx
        xor     %eax, %eax
        rep stosl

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

.Lno_memory:
        // The DOS calls below take their few bytes of stack from the command tail's area of the
        // program segment prefix, inside the block.
        mov     $0x100, %sp
        mov     $.Lno_memory_message, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $dos_program_name, %dx
        jmp     .Lrefuse

.Lno386:
        mov     $.Lno386_message, %dx
.Lrefuse:
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

.Lno_memory_message:
        .ascii  "Not enough memory to run $"
.Lno386_message:
        .ascii  "This program needs an 80386 processor or later.\r\n$"
