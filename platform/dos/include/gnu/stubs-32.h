/* The C library's 32-bit stub list is absent on a 64-bit host; the freestanding build needs none. */
