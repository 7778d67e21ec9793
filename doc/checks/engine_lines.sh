#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that the page's engine prints, for a run of either program, the
# lines that the program itself prints in that second: PROGRAM (the tests'
# copy of the program, whose clock PAIR_QUEUE_TEST_TIME pins), started by
# the commands after it (the Wine runner, for the .exe), in each second
# of a sample: the edges of the unsigned seed and some of every kind.
# Run as: engine_lines.sh linux|windows ENGINE TEST PROGRAM [RUNNER...]
set -u
kind=$1 engine=$2 test=$3
shift 3
node=${PAIR_QUEUE_TOOL_NODE:-node}
checked=0
for second in 0 1 2 77 1766380020 1766380021 2000000000 2147483647 2147483648 3000000000 4294967294 4294967295; do
    want=$("$node" "$test" "$engine" --lines "$kind" "$second") || { echo "the engine failed at $second"; exit 1; }
    # The .exe ends its lines with CR LF, as text mode does on Windows.
    got=$(PAIR_QUEUE_TEST_TIME=$second "$@" | tr -d '\r') || { echo "the program failed at $second"; exit 1; }
    if [ "$got" != "$want" ]; then
        printf 'in the second %s the %s program printed:\n%s\nand the engine:\n%s\n' "$second" "$kind" "$got" "$want"
        exit 1
    fi
    checked=$((checked + 1))
done
echo "in each of $checked seconds the engine prints what the $kind program prints"
