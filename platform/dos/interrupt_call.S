// The BIOS and DOS service calls of the compiled code: one entry per interrupt number, each a
// near call into the shared body with the address of its own "int n; ret" pair as argument.
// Called with calll and the record's address in EAX (regparm(1)); the body loads AX, BX, CX, DX,
// SI and DI from the record, runs the interrupt, and stores the six registers and the carry and
// zero flags back. EBX, ESI, EDI and EBP are kept whole for the caller.
        .code16

        .macro  interrupt_entry number
        .section .text.platform_interrupt_\number\()h, "ax"
        .globl  platform_interrupt_\number\()h
platform_interrupt_\number\()h:
        call    interrupt_body
        int     $0x\number
        ret
        .endm

        interrupt_entry 10
        interrupt_entry 16
        interrupt_entry 21
        interrupt_entry 2f

        .section .text.platform_interrupt_body, "ax"
interrupt_body:
        pop     %cx                     // the entry's "int n; ret"
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        push    %ax                     // the record's address, for the results
        mov     %cx, %bp
        mov     %ax, %bx
        mov     (%bx), %ax
        mov     4(%bx), %cx
        mov     6(%bx), %dx
        mov     8(%bx), %si
        mov     10(%bx), %di
        mov     2(%bx), %bx
        call    *%bp
        pop     %bp                     // neither the pop nor the moves change the flags
        mov     %ax, (%bp)
        mov     %bx, 2(%bp)
        mov     %cx, 4(%bp)
        mov     %dx, 6(%bp)
        mov     %si, 8(%bp)
        mov     %di, 10(%bp)
        setc    12(%bp)
        setz    13(%bp)
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl
