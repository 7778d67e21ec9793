#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that a release tree configured once with the developers' checks
# on (as a tree from before the user presets turned every developer switch
# off keeps them in its cache) holds, once the release preset configures it
# again, the suite that the README promises: as many tests as it names.
# Run as: old_tree.sh CLONE README
set -u
clone=$1 readme=$2
want=$(sed -n 's/.*tests failed out of \([0-9][0-9]*\).*/\1/p' "$readme" | head -n 1)
[ -n "$want" ] || { echo "old_tree.sh: $readme names no count of tests"; exit 1; }
cd "$clone" || exit 1
log=build/old_tree.log
for switch in -DPAIR_QUEUE_DEVELOPER=ON ""; do
    # shellcheck disable=SC2086 # no switch at all the second time
    cmake --preset release $switch >"$log" 2>&1 || { cat "$log"; echo "old_tree.sh: cmake --preset release $switch failed"; exit 1; }
done
# The program's tests are found as they are built.
cmake --build --preset release >"$log" 2>&1 || { cat "$log"; echo "old_tree.sh: the build failed"; exit 1; }
got=$(LC_ALL=C ctest --preset release -N | sed -n 's/^Total Tests: //p')
rm -f "$log"
[ "$got" = "$want" ] || { echo "old_tree.sh: the release tree configured again holds $got tests, not the README's $want"; exit 1; }
echo "a release tree once configured with the developers' checks holds the README's $want tests once configured again"
