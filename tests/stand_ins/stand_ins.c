/* SPDX-FileCopyrightText: 2026 the pair_queue developers */
/* SPDX-License-Identifier: MIT */

/* The stand-ins' settings, the count of allocations and the report: the
 * part that is the same on every platform (stand_ins.h tells what they do). */

#include "stand_ins.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

enum phase { BEFORE_MAIN, IN_MAIN, TEARDOWN };

static enum phase phase = BEFORE_MAIN;
static long before_main = 0; /* allocations made before main began */
static long counted = 0;     /* allocations asked for since main began */
static long failing = 0;     /* the allocation to fail; 0 fails none */
static int onward = 0;
static int spared = 0;

/* Reports "words n", or "words" alone when n is negative. */
static void note(const char* words, long n)
{
    char text[64];
    const size_t length = strlen(words);
    size_t at = 0;
    if (length > sizeof text - 24) {
        return;
    }
    for (; at < length; ++at) {
        text[at] = words[at];
    }
    if (n >= 0) {
        char digits[20];
        size_t count = 0;
        do {
            digits[count++] = (char)('0' + (n % 10));
            n /= 10;
        } while (n > 0);
        text[at++] = ' ';
        while (count > 0) {
            text[at++] = digits[--count];
        }
    }
    text[at++] = '\n';
    text[at] = '\0';
    stand_in_report(text);
}

int stand_in_allocation_fails(void)
{
    if (phase == BEFORE_MAIN) {
        ++before_main;
        return 0;
    }
    if (spared || failing <= 0) {
        return 0;
    }
    ++counted;
    if (counted == failing) {
        note(phase == IN_MAIN ? "failing-allocation main" : "failing-allocation teardown", -1);
    }
    if (counted == failing || (onward && counted > failing)) {
        errno = ENOMEM; /* as the C library's allocation functions fail */
        return 1;
    }
    return 0;
}

void stand_in_spare_allocations(void) { spared = 1; }

long long stand_in_second(int* pinned)
{
    const char* text = getenv("PAIR_QUEUE_TEST_TIME");
    *pinned = text != NULL;
    return text == NULL ? 0 : strtoll(text, NULL, 10);
}

int __real_main(int argc, char** argv, char** envp);

int __wrap_main(int argc, char** argv, char** envp)
{
    const char* number = getenv("PAIR_QUEUE_TEST_FAIL_ALLOCATION");
    const char* mode = getenv("PAIR_QUEUE_TEST_FAIL_MODE");
    failing = number == NULL ? 0 : strtol(number, NULL, 10);
    onward = mode != NULL && strcmp(mode, "onward") == 0;
    note("main", before_main);

    phase = IN_MAIN;
    const int status = __real_main(argc, argv, envp);
    phase = TEARDOWN;
    return status;
}
