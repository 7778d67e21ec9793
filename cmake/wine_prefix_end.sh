#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Ends every process of a Wine prefix: the server's own way first, then, as
# a program may start while the server ends (one that had not yet reached
# the server, a test's program on a busy machine, or a server started anew
# for it), each one left, until none has been seen for a second. A process
# of the prefix runs one of Wine's programs and holds the tree's mark
# (PAIR_QUEUE_WINE_TREE), which no other tree's has, even one at the same
# path on another system that shares /proc; or, where the tree has no mark,
# the prefix's path (WINEPREFIX). Run by the Wine runner, as it makes the
# prefix or is interrupted doing it, and by the tests' fixture (wine.cmake).
# Run as: sh wine_prefix_end.sh WINESERVER PROCESSES_SH
wineserver=$1
processes=$2

of_the_prefix() {
    if [ -n "$PAIR_QUEUE_WINE_TREE" ]; then
        set -- "PAIR_QUEUE_WINE_TREE=$PAIR_QUEUE_WINE_TREE"
    else
        set -- "WINEPREFIX=$WINEPREFIX"
    fi
    sh "$processes" "$@" | while read -r pid; do
        case $(readlink "/proc/$pid/exe" 2>/dev/null) in
        */wine*) echo "$pid" ;;
        esac
    done
}

"$wineserver" -k
quiet=0
rounds=0
while [ "$quiet" -lt 5 ] && [ "$rounds" -lt 150 ]; do
    rounds=$((rounds + 1))
    left=$(of_the_prefix)
    if [ -n "$left" ]; then
        quiet=0
        # shellcheck disable=SC2086 # one number a word
        kill -KILL $left 2>/dev/null
    else
        quiet=$((quiet + 1))
    fi
    sleep 0.2
done
