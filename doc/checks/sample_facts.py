#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Checks what the heap's page and the manual say of the README's run
against the run itself, as heap_oracle (the real std::priority_queue)
records it for the README's second:

- the manual's first example shows the README's sample, its first three
  lines and its last two;
- doc/heap.md's first slots printed at another place than their order
  among the slots, with those places;
- doc/heap.md's two equal pairs: their slots just before the pops, the pop
  that begins with them as the top's children, and the lines they are
  printed on.

    sample_facts.py HEAP_ORACLE SECOND README HEAP_MD MANUAL
"""

import json
import re
import subprocess
import sys


def ordinal(n):
    return f"{n}{'th' if 10 <= n % 100 <= 20 else {1: 'st', 2: 'nd', 3: 'rd'}.get(n % 10, 'th')}"


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    oracle, second, readme, heap_md, manual = sys.argv[1:]
    run = subprocess.run([oracle, second], capture_output=True, text=True, check=True).stdout
    steps = [json.loads(line) for line in run.splitlines()]
    copy = next(s for s in steps if s["op"] == "copy")["vector"]
    pops = [s for s in steps if s["op"] == "pop"]
    printed_on = {s["id"]: s["line"] for s in pops}
    text = lambda p: "{%d,%d}" % tuple(p)  # noqa: E731
    wrong = []

    sample = re.search(r"\n\$ build/release/pair_queue\n((?:\{[^\n]*\n)+)```", open(readme).read()).group(1).split()
    page = open(manual).read()
    shown = re.search(r"\n\.SH EXAMPLES\n.*?\n\.EX\n\$ pair_queue\n(.*?)\n\.EE\n", page, re.S).group(1).split("\n")
    if shown != sample[:3] + ["\\&..."] + sample[-2:]:
        wrong.append(f"{manual}'s first example shows {shown}, not the README's sample {sample[:3]} ... {sample[-2:]}")

    md = " ".join(open(heap_md).read().split())
    # The slots printed at another place than their order among the slots.
    out_of_place = [(k, printed_on[i]) for k, (_, i) in enumerate(copy) if printed_on[i] != k + 1]
    said = re.search(r"the first of them `c\[(\d+)\]` \((\d+)\w\w\) and `c\[(\d+)\]` \((\d+)\w\w\)", md)
    if not said:
        wrong.append(f"{heap_md} no longer names the first slots printed out of their order")
    elif [(int(said[1]), int(said[2])), (int(said[3]), int(said[4]))] != out_of_place[:2]:
        first = ", ".join(f"c[{k}] ({ordinal(p)})" for k, p in out_of_place[:2])
        wrong.append(f"{heap_md} says the first slots printed out of order are {said[0]!r}; they are {first}")

    # The two equal pairs.
    said = re.search(
        r"The two `(\{\d+,\d+\})` are `c\[(\d+)\]` and `c\[(\d+)\]`; by the (\d+)\w\w pop they are slots (\d+) and "
        r"(\d+), the top's children, so `c\[(\d+)\]`'s pair takes the top and is printed (\d+)\w\w, and "
        r"`c\[(\d+)\]`'s (\d+)\w\w",
        md,
    )
    if not said:
        wrong.append(f"{heap_md} no longer tells of its two equal pairs")
    else:
        pair, a, b, pop, s1, s2, first, first_line, then, then_line = said.groups()
        ids = {int(k): copy[int(k)][1] for k in (a, b)}
        if any(text(copy[k][0]) != pair for k in ids):
            wrong.append(f"{heap_md}: c[{a}] and c[{b}] do not both hold {pair}: {[text(copy[k][0]) for k in ids]}")
        else:
            # The queue as that pop begins: as the one before it left it.
            before = pops[int(pop) - 2]["vector"] if int(pop) > 1 else copy
            at = sorted(k for k, (_, i) in enumerate(before) if i in ids.values())
            if at != sorted((int(s1), int(s2))):
                wrong.append(f"{heap_md}: as the {ordinal(int(pop))} pop begins, the two {pair} are in slots {at}")
            for k, line in ((first, first_line), (then, then_line)):
                if int(k) not in ids or printed_on[ids[int(k)]] != int(line):
                    wrong.append(f"{heap_md}: c[{k}]'s pair is not printed {ordinal(int(line))}")
    if wrong:
        sys.exit("\n".join(wrong))
    print(f"{heap_md} and {manual} say of the run of {second} what the real queue did in it")


if __name__ == "__main__":
    main()
