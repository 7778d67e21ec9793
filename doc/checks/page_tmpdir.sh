#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that the page's browser starts whatever TMPDIR the user or CI has:
# one that does not exist, and one whose path is longer than Chromium's
# sockets can be made in (it aborts where TMPDIR is longer than about 63
# bytes); and that it leaves nothing in TMPDIR.
# Run as: page_tmpdir.sh WORK PAGE.PY ARGUMENTS... (page.py's, without --start)
set -u
work=$1
shift
rm -rf "$work"
deep=$work/$(printf 'a-deep-folder-%.0s' 1 2 3 4 5 6)
mkdir -p "$deep"
for tmp in "$work/none" "$deep"; do
    TMPDIR=$tmp "$PAIR_QUEUE_TOOL_PYTHON3" "$@" --start || {
        echo "page_tmpdir.sh: under TMPDIR=$tmp the browser did not start"
        exit 1
    }
done
left=$(ls -A "$deep")
[ -z "$left" ] || { echo "page_tmpdir.sh: the browser left in TMPDIR: $left"; exit 1; }
echo "page_tmpdir.sh: the browser starts under a TMPDIR that does not exist and one of ${#deep} bytes, leaving nothing"
rm -rf "$work"
