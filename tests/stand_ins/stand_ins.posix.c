/* SPDX-FileCopyrightText: 2026 the pair_queue developers */
/* SPDX-License-Identifier: MIT */

/* The stand-ins on Linux: time(), and the allocation functions, which hand
 * on to glibc's own allocator through its __libc_ names. */

#include "stand_ins.h"

#include <fcntl.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

time_t __real_time(time_t* out);
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

time_t __wrap_time(time_t* out)
{
    int pinned = 0;
    const time_t second = (time_t)stand_in_second(&pinned);
    if (!pinned) {
        return __real_time(out);
    }
    if (out != NULL) {
        *out = second;
    }
    return second;
}

void* __wrap_malloc(size_t size) { return stand_in_allocation_fails() ? NULL : __libc_malloc(size); }

void* __wrap_calloc(size_t count, size_t size)
{
    return stand_in_allocation_fails() ? NULL : __libc_calloc(count, size);
}

void* __wrap_realloc(void* block, size_t size)
{
    return stand_in_allocation_fails() ? NULL : __libc_realloc(block, size);
}

void stand_in_report(const char* line)
{
    const char* path = getenv("PAIR_QUEUE_TEST_REPORT");
    if (path == NULL) {
        return;
    }
    /* open is variadic by its POSIX definition. */
    const int fd =
        open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (fd >= 0) {
        (void)!write(fd, line, strlen(line));
        (void)close(fd);
    }
}
