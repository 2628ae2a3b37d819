/* Layout of a DOS .COM program: one segment, the file loaded at offset 0x100 after the program
   segment prefix, code and data together, the zero-filled data after the file's end, then the
   stack: dos_stack_bytes (set per program at link time: the depth it was measured to reach, and
   a margin). objcopy -O binary turns the result into the .COM file. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The command tail in the program segment prefix: a length byte, then the text. */
PROVIDE(pspCommandTail = 0x80);

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.dos_entry))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : { *(.data .data.*) }
  .bss : {
    . = ALIGN(4);
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  . = ALIGN(16);
  __stack_top = . + dos_stack_bytes;
  /* The memory block the program needs, in paragraphs from the program segment prefix on. */
  __program_paragraphs = __stack_top / 16;
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.gnu.hash) *(.dynsym) *(.dynstr) }
}

ASSERT(dos_stack_bytes % 16 == 0, "the stack size must be whole paragraphs")
ASSERT(__stack_top <= 0xFFF0, "the program, its data and its stack do not fit one .COM segment")
