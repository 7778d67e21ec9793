// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

/* Stand-ins for parts of the C runtime, linked into the tests' copy of the
 * program (pair_queue_with_stand_ins) from the same object file as
 * pair_queue. The link sends the program's calls of main, of the clock and
 * of the allocation functions here (tests/CMakeLists.txt tells how).
 *
 * They take their settings from the environment when main begins:
 *   PAIR_QUEUE_TEST_TIME=s              the clock answers second s, else the real clock;
 *   PAIR_QUEUE_TEST_FAIL_ALLOCATION=k   the k-th allocation from main's start fails (from 1);
 *   PAIR_QUEUE_TEST_FAIL_MODE=onward    and so does every one after it, else that one only;
 *   PAIR_QUEUE_TEST_REPORT=file         where they write what they saw:
 *     "main N"                when main begins, N being the allocations made before it;
 *     "failing-allocation P"  when the k-th allocation is asked for, P being "main" while
 *                             main runs and "teardown" once it has returned.
 * Allocations before main are counted, never failed: they are the runtime's. */

#ifndef PAIR_QUEUE_STAND_INS_H
#define PAIR_QUEUE_STAND_INS_H

/* stand_ins.c: whether the allocation being asked for is to fail, with
 * errno set to ENOMEM when it is. Counts it. */
int stand_in_allocation_fails(void);

/* stand_ins.c: from now on every allocation succeeds and none is counted. */
void stand_in_spare_allocations(void);

/* stand_ins.c: the pinned second, or 0 with *pinned set to 0 when the
 * clock is not pinned. */
long long stand_in_second(int* pinned);

/* stand_ins.<platform>.c: appends `line` to the report, if one is asked
 * for, without allocating. */
void stand_in_report(const char* line);

#endif
