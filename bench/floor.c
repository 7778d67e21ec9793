/* SPDX-FileCopyrightText: 2026 the pair_queue developers */
/* SPDX-License-Identifier: MIT */

/* The floor: the cheapest process that prints twenty lines of the same
 * shape, one write(2) a line, statically linked. */

#include <unistd.h>

int main(void)
{
    char line[] = "{0,50}\n";
    for (int i = 0; i < 20; ++i) {
        line[1] = (char)('0' + i % 10);
        if (write(STDOUT_FILENO, line, sizeof line - 1) != (ssize_t)(sizeof line - 1)) {
            return 1;
        }
    }
    return 0;
}
