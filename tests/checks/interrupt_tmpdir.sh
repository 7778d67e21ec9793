#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that an interruption check run with a TMPDIR that does not exist
# fails at once, says why, and leaves nothing running: every process that
# it started carries a mark of this check's in its environment, and none
# may be left once it has ended.
# Run as: interrupt_tmpdir.sh INTERRUPT.SH DEV
set -u
script=$1 dev=$2
mark=PAIR_QUEUE_TMPDIR_CHECK=$$
here=$(cd "$(dirname "$0")/.." && pwd)
log=$dev/interrupt_tmpdir.log
began=$(date +%s)
status=0
env "$mark" TMPDIR="$dev/no such folder" bash "$script" licence "$dev" >"$log" 2>&1 || status=$?
took=$(($(date +%s) - began))
sleep 1
left=$(sh "$here/wine/processes.sh" "$mark")
said=$(cat "$log")
rm -f "$log"
[ "$status" -ne 0 ] || { echo "interrupt_tmpdir.sh: with no TMPDIR, the check passed: $said"; exit 1; }
case $said in
*TMPDIR*) ;;
*) echo "interrupt_tmpdir.sh: with no TMPDIR, the check did not say why: $said"; exit 1 ;;
esac
[ "$took" -le 10 ] || { echo "interrupt_tmpdir.sh: with no TMPDIR, the check took $took s to fail"; exit 1; }
if [ -n "$left" ]; then
    echo "interrupt_tmpdir.sh: with no TMPDIR, the check left these running:"
    ps -o pid=,args= -p "$(echo "$left" | paste -sd,)" || true
    echo "$left" | xargs -r kill -KILL 2>/dev/null
    exit 1
fi
echo "with a TMPDIR that does not exist, the interruption check failed in $took s, saying: $said; nothing was left"
