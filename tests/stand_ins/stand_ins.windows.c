/* SPDX-FileCopyrightText: 2026 the pair_queue developers */
/* SPDX-License-Identifier: MIT */

/* The stand-ins on Windows: the clock, which the C runtime's header makes
 * a call of _time64, and the allocation functions,
 * which hand on to msvcrt's own. */

#include "stand_ins.h"

#include <stddef.h>
#include <string.h>
#include <time.h>
#include <windows.h>

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);

/* time() calls _time64, in one of two ways, as the C runtime's header has
 * it: through the import's pointer, __imp__time64 (MinGW-w64 10, Debian
 * 12), or by a plain call (MinGW-w64 12, Debian 13). The link wraps both
 * (--wrap=_imp___time64, --wrap=_time64): a call either way comes here,
 * and the real one stays as __real__imp___time64. */
extern __time64_t (*__real__imp___time64)(__time64_t* out);

static __time64_t fixed_time64(__time64_t* out)
{
    int pinned = 0;
    const __time64_t second = stand_in_second(&pinned);
    if (!pinned) {
        return __real__imp___time64(out);
    }
    if (out != NULL) {
        *out = second;
    }
    return second;
}

__time64_t (*__wrap__imp___time64)(__time64_t* out) = fixed_time64;
__time64_t __wrap__time64(__time64_t* out);
__time64_t __wrap__time64(__time64_t* out) { return fixed_time64(out); }

void* __wrap_malloc(size_t size) { return stand_in_allocation_fails() ? NULL : __real_malloc(size); }

void* __wrap_calloc(size_t count, size_t size)
{
    return stand_in_allocation_fails() ? NULL : __real_calloc(count, size);
}

void* __wrap_realloc(void* block, size_t size)
{
    return stand_in_allocation_fails() ? NULL : __real_realloc(block, size);
}

/* The report's path is read and opened as UTF-16, Windows' own form, so
 * that no letter of it is lost to the ANSI code page; without the C
 * runtime, which may have no memory left. */
void stand_in_report(const char* line)
{
    wchar_t path[4096];
    const DWORD length = GetEnvironmentVariableW(L"PAIR_QUEUE_TEST_REPORT", path, sizeof path / sizeof path[0]);
    if (length == 0 || length >= sizeof path / sizeof path[0]) {
        return;
    }
    const HANDLE file =
        CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS, 0, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        (void)WriteFile(file, line, (DWORD)strlen(line), &written, NULL);
        (void)CloseHandle(file);
    }
}
