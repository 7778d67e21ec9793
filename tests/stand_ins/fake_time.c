/* Preloaded into the program by the tests to pin its clock: time() answers
 * the second given in PAIR_QUEUE_TEST_TIME. */

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

time_t time(time_t* out)
{
    const char* text = getenv("PAIR_QUEUE_TEST_TIME");
    if (text == NULL) {
        (void)fputs("fake_time: PAIR_QUEUE_TEST_TIME is not set\n", stderr);
        abort();
    }
    const time_t second = (time_t)strtoll(text, NULL, 10);
    if (out != NULL) {
        *out = second;
    }
    return second;
}
