# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Twenty pairs through a min-heap, smallest first, as a Python user might write it."""

import heapq
import random
import time

random.seed(int(time.time()))
pq = []
for _ in range(20):
    second = random.randrange(50) + 50
    first = random.randrange(50)
    heapq.heappush(pq, (first, second))

cpq = list(pq)
lines = []
while cpq:
    first, second = heapq.heappop(cpq)
    lines.append(f"{{{first},{second}}}")
print("\n".join(lines))
