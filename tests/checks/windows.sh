#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the Windows tree TREE (a newcomer's, built by the README) where
# its users are:
#   two-runs  its suite started a second time while the first runs: the
#             second waits for the first, saying so, and both pass
#   recipe    a prefix made by another recipe (an older runner, say, before
#             the P: drive) is made again at the next run, whole
#   winearch  a WINEARCH=win64 of the caller's does not stop the runner,
#             whose prefix is 32-bit
# Run as: windows.sh two-runs|recipe|winearch TREE
set -u
check=$1 tree=$2
here=$(cd "$(dirname "$0")/.." && pwd)
log=$tree/windows_check.log

fail() {
    [ ! -f "$log" ] || cat "$log"
    echo "windows.sh: $*"
    exit 1
}

case $check in
two-runs)
    ctest --test-dir "$tree" >"$log.first" 2>&1 &
    first=$!
    # The second starts once the first's servers are up, its tests going.
    tries=0
    until [ -s "$tree/winetmp/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 600 ] || fail "the first run's servers did not start in 60 s"
        sleep 0.1
    done
    status=0
    ctest --test-dir "$tree" -V >"$log" 2>&1 || status=$?
    wait "$first" || { cat "$log.first"; fail "the first run failed beside the second"; }
    [ "$status" -eq 0 ] || fail "the second run failed"
    grep -q "another run of this build's Windows tests is going on: waiting for it to end" "$log" ||
        fail "the second run did not say that it waited for the first"
    rm -f "$log.first"
    echo "a second run of the Windows suite waited for the first, saying so, and both passed"
    ;;
recipe)
    echo "an older recipe" >"$tree/wineprefix/made"
    rm -f "$tree/wineprefix/dosdevices/p:"
    sh "$here/wine/prefix_check.sh" "$tree/wine" >"$log" 2>&1 || fail "the prefix was not made again, whole"
    echo "a prefix made by another recipe was made again, whole"
    ;;
winearch)
    said=$(WINEARCH=win64 "$tree/wine" cmd /c echo hi 2>&1 | tr -d '\r')
    [ "$said" = hi ] || fail "with WINEARCH=win64, the runner said: $said"
    echo "with WINEARCH=win64, the runner runs its 32-bit prefix"
    ;;
*)
    echo "usage: $0 two-runs|recipe|winearch TREE" >&2
    exit 2
    ;;
esac
rm -f "$log"
