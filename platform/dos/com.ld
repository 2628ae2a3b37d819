/* Layout of a DOS .COM program: one segment, the file loaded at offset 0x100 after the program
   segment prefix, code and data together, the zero-filled data after the file's end, the stack
   at the top of the segment. objcopy -O binary turns the result into the .COM file. */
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
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.gnu.hash) *(.dynsym) *(.dynstr) }
}

/* DOS places the stack at the top of the 64 KiB segment; leave it at least 8 KiB. */
ASSERT(__bss_end <= 0xE000, "the program and its data do not fit one .COM segment")
