#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Twenty pairs sorted smallest first, as a shell user might write it.
awk 'BEGIN { srand(); for (i = 0; i < 20; i++) print int(rand() * 50), int(rand() * 50) + 50 }' |
    sort -k1,1n -k2,2n |
    awk '{ printf "{%d,%d}\n", $1, $2 }'
