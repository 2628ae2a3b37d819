// The name of tgainfo on DOS, for the start-up code's refusal of a memory block too small for it.
extern "C" __attribute__((used)) const char dosProgramName[] asm("dos_program_name") =
    "TGAINFO.\r\n$";
