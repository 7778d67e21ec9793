/* SPDX-FileCopyrightText: 2026 the pair_queue developers */
/* SPDX-License-Identifier: MIT */

/* The bare floor: no C library at all. The process starts at _start, makes
 * its twenty write(2) calls and exit(2) itself, as system calls of x86-64
 * Linux, and never returns. Built with -nostdlib -static. */

static long system_call(long number, long a, long b, long c)
{
    long result;
    __asm__ volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
    return result;
}

enum { WRITE = 1, EXIT = 60 };

/* Twenty lines of the same shape as the program's, seven bytes each. */
static const char lines[] = "{0,50}\n{1,50}\n{2,50}\n{3,50}\n{4,50}\n{5,50}\n{6,50}\n{7,50}\n{8,50}\n{9,50}\n"
                            "{0,50}\n{1,50}\n{2,50}\n{3,50}\n{4,50}\n{5,50}\n{6,50}\n{7,50}\n{8,50}\n{9,50}\n";

void _start(void)
{
    for (long at = 0; at < (long)sizeof lines - 1; at += 7) {
        if (system_call(WRITE, 1, (long)(lines + at), 7) != 7) {
            system_call(EXIT, 1, 0, 0);
        }
    }
    system_call(EXIT, 0, 0, 0);
    for (;;) {
    }
}
