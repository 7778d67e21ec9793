/* SPDX-FileCopyrightText: 2026 the pair_queue developers */
/* SPDX-License-Identifier: MIT */

/* Linked into the tests' copy of the program in a coverage build only. The
 * coverage runtime writes its counts as the process ends, and allocates as
 * it does: those allocations are not the program's, so they are spared. */

#include "stand_ins.h"

void __gcov_dump(void);
_Noreturn void __real__Exit(int status);

/* After the program's teardown (the exit handlers and static destructors)
 * and before the coverage runtime's own destructor, which runs last. */
__attribute__((destructor)) static void spare_the_counts(void) { stand_in_spare_allocations(); }

/* _Exit ends the process with no teardown, so nothing would write the
 * counts: write them first. */
_Noreturn void __wrap__Exit(int status)
{
    stand_in_spare_allocations();
    __gcov_dump();
    __real__Exit(status);
}
