/* Preloaded into the program by the tests to make its allocations fail.
 *
 * Counts the allocations of the process from its start, through every
 * allocation function that the C and C++ runtimes use, and fails the one
 * numbered PAIR_QUEUE_TEST_FAIL_ALLOCATION (counting from 1):
 *   PAIR_QUEUE_TEST_FAIL_MODE=once    that allocation only;
 *   PAIR_QUEUE_TEST_FAIL_MODE=onward  that one and every later one.
 * When that allocation is asked for, the file PAIR_QUEUE_TEST_FAIL_REACHED is
 * made, so that the tests can tell a run that met the failure from one that
 * ended before it.
 *
 * With PAIR_QUEUE_TEST_SPARE_EXIT set, allocations made once the process has
 * begun to exit always succeed and are not counted. A coverage build needs
 * this: its runtime allocates as it writes the counts at exit, and crashes
 * when it cannot.
 *
 * The real allocator is glibc's, reached through its __libc_ names. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

static long failing = 0; /* the allocation to fail; 0 fails none */
static int onward = 0;
static const char* reached = NULL;
static long counted = 0;
static int configured = 0;
static int exiting = 0;

static void configure(void)
{
    const char* number = getenv("PAIR_QUEUE_TEST_FAIL_ALLOCATION");
    const char* mode = getenv("PAIR_QUEUE_TEST_FAIL_MODE");
    failing = number == NULL ? 0 : strtol(number, NULL, 10);
    onward = mode != NULL && strcmp(mode, "onward") == 0;
    reached = getenv("PAIR_QUEUE_TEST_FAIL_REACHED");
    configured = 1;
}

/* Counts one allocation and answers whether it is to fail. */
static int fails(void)
{
    if (!configured) {
        configure();
    }
    if (exiting || failing <= 0) {
        return 0;
    }
    ++counted;
    if (counted == failing && reached != NULL) {
        const int fd = open(reached, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            (void)close(fd);
        }
    }
    if (counted == failing || (onward && counted > failing)) {
        errno = ENOMEM;
        return 1;
    }
    return 0;
}

void* malloc(size_t size) { return fails() ? NULL : __libc_malloc(size); }

void* calloc(size_t count, size_t size) { return fails() ? NULL : __libc_calloc(count, size); }

void* realloc(void* block, size_t size) { return fails() ? NULL : __libc_realloc(block, size); }

void* memalign(size_t alignment, size_t size) { return fails() ? NULL : __libc_memalign(alignment, size); }

void* aligned_alloc(size_t alignment, size_t size) { return fails() ? NULL : __libc_memalign(alignment, size); }

int posix_memalign(void** block, size_t alignment, size_t size)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    if (fails()) {
        return ENOMEM;
    }
    *block = __libc_memalign(alignment, size);
    return *block == NULL ? ENOMEM : 0;
}

/* Sparing the exit: main is wrapped so that a handler can be registered
 * from inside it. Exit handlers run last registered first, so this one runs
 * before the dynamic loader's, which runs the coverage runtime's writing. */

typedef int (*main_function)(int, char**, char**);
typedef int (*start_function)(main_function, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);

static main_function program_main = NULL;

static void spare_from_now_on(void) { exiting = 1; }

static int wrapped_main(int argc, char** argv, char** envp)
{
    if (getenv("PAIR_QUEUE_TEST_SPARE_EXIT") != NULL && atexit(spare_from_now_on) != 0) {
        (void)fputs("failing_malloc: cannot register the exit handler\n", stderr);
        abort();
    }
    return program_main(argc, argv, envp);
}

int __libc_start_main(main_function main_of_program, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*rtld_fini)(void), void* stack_end)
{
    /* dlsym answers the function's address as an object pointer; this is
     * how POSIX has it turned into a function pointer. */
    start_function start = NULL;
    *(void**)(&start) = dlsym(RTLD_NEXT, "__libc_start_main");
    if (start == NULL) {
        (void)fputs("failing_malloc: no __libc_start_main to wrap\n", stderr);
        abort();
    }
    program_main = main_of_program;
    return start(wrapped_main, argc, argv, init, fini, rtld_fini, stack_end);
}
