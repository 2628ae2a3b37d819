// The program's name for the start-up code's refusal of a memory block too small for it,
// given by the build (DOS_PROGRAM_NAME) for each program.
extern "C" __attribute__((used)) const char dosProgramName[] asm("dos_program_name") =
    DOS_PROGRAM_NAME "\r\n$";
