#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The README's suite under a faked clock (faketime's preloaded library),
# which reaches the tests but not the static program: one test fails,
# naming the faked clock, and every other one is skipped, none failing as
# if the program were wrong.
#
#   faked_clock.sh CTEST TREE
set -u
ctest=$1 tree=$2
# faketime's library, preloaded as its wrapper would, which needs POSIX
# semaphores that a user's session may not give (sem_open: Permission
# denied); the clock starts in 2020 and runs on.
set -- /usr/lib/*/faketime/libfaketime.so.1
library=$1
[ -f "$library" ] || { echo "faked_clock.sh: faketime's library is not installed (on Debian: apt-get install faketime)"; exit 77; }
said=$(LC_ALL=C LD_PRELOAD=$library FAKETIME='@2020-01-01 00:00:00' "$ctest" --test-dir "$tree" --output-on-failure 2>&1)
failed=$(printf '%s\n' "$said" | grep -c '\*\*\*Failed')
if [ "$failed" -ne 1 ] ||
    ! printf '%s\n' "$said" | grep -q 'Clock\.TheTestsReadTheClockTheProgramReads \.*\*\*\*Failed' ||
    ! printf '%s\n' "$said" | grep -q "the tests' clock is faked (by faketime's preloaded library, say)"; then
    printf '%s\n' "$said"
    echo "faked_clock.sh: under faketime, $failed tests failed, not Clock.TheTestsReadTheClockTheProgramReads alone, saying why"
    exit 1
fi
skipped=$(printf '%s\n' "$said" | grep -c '(Skipped)$')
echo "faked_clock.sh: under faketime one test failed, naming the faked clock, and $skipped were skipped"
