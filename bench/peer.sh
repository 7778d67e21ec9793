#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Twenty pairs sorted smallest first, as a shell user might write it. mawk,
# Debian's own awk, by name: another awk (gawk takes over "awk" where it is
# installed) would cost another count of instructions.
mawk 'BEGIN { srand(); for (i = 0; i < 20; i++) print int(rand() * 50), int(rand() * 50) + 50 }' |
    sort -k1,1n -k2,2n |
    mawk '{ printf "{%d,%d}\n", $1, $2 }'
