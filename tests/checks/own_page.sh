#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the README's command that writes the page for a run of one's own,
# in the fresh clone CLONE: it runs the program and writes one page,
# queue-SECOND.html, which is the run of that second (the page of the
# second's lines), and names its run as its own, never as the README's:
# its data says it is not the README's page (which the page's words follow,
# as the page's check holds), and its words without JavaScript name the
# second and the program; and the run it made printed those lines, or,
# where the second turned between the two, the next second's.
# Run as: own_page.sh CLONE README
set -u
clone=$1 readme=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -f "$clone"/queue-*.html
said=$(python3 "$here/documented.py" "$readme" own-page "$clone") || { echo "$said"; exit 1; }
set -- "$clone"/queue-*.html
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "own_page.sh: the command wrote no page, or more than one"
    exit 1
fi
second=${1##*/queue-}
second=${second%.html}
grep -q "\"second\":$second," "$1" || { echo "own_page.sh: $1 is not the page of the second $second"; exit 1; }
for words in '"readme":false,' "Linux program in the second $second," "The run of the second $second is played"; do
    grep -qF "$words" "$1" || { echo "own_page.sh: $1 does not say $words"; exit 1; }
done
picture=$clone/build/release/heap_picture
"$picture" page "$second" | cmp -s - "$1" || { echo "own_page.sh: $1 is not the page of the run of $second"; exit 1; }
printed=$(printf '%s\n' "$said" | grep -xEf "$here/../output_line.ere")
for run in "$second" "$((second + 1))"; do
    if [ "$printed" = "$("$picture" lines "$run")" ]; then
        echo "own_page.sh: the command ran the program in the second $run and wrote the page of $second"
        rm -f "$1"
        exit 0
    fi
done
echo "own_page.sh: the run printed lines of neither $second nor the second after"
exit 1
