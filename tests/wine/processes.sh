#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Prints the number of every process that holds one of the given entries
# (NAME=VALUE, whole) in its environment, one a line: the processes of a
# Wine prefix (WINEPREFIX=…, which Wine hands on to every program it
# starts), or those of a run that marked its environment, in its session
# or not. One grep reads every process's environment, however many there
# are; a process that ends meanwhile is passed over.
# Run as: sh processes.sh NAME=VALUE...
for entry in "$@"; do
    set -- "$@" -e "$entry"
    shift
done
grep -lzxF "$@" /proc/[0-9]*/environ 2>/dev/null | while read -r environ; do
    pid=${environ#/proc/}
    echo "${pid%/environ}"
done
