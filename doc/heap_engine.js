// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The queue's engine, for the page that plays it: the pairs that either
// build of pair_queue draws in a second, and the moves that libstdc++'s
// std::priority_queue makes on its vector for a push and for a pop, each
// as the page's recorder (heap_picture) notes them: a pair entering the
// vector at its end, taken from a slot into the library's hand, moved from
// slot to slot, put from the hand into a slot, or dropped from the end;
// and every comparison, with the slots of its two pairs (-1 for the hand)
// and its answer. The page embeds this file; its test loads it in node.
"use strict";

const heapEngine = (() => {
  const PAIRS = 20;

  // iPair's greater-than: by first, then by second.
  const greater = (a, b) => a[0] > b[0] || (a[0] === b[0] && a[1] > b[1]);

  // The seed as the program makes it: static_cast<unsigned> of the clock,
  // that is the second modulo 2^32.
  const seedOf = (second) => ((second % 4294967296) + 4294967296) % 4294967296;

  // glibc's rand(): an additive generator, r[i] = r[i-3] + r[i-31], whose
  // 34 first words srand fills from the seed by 16807 * r mod (2^31 - 1),
  // and which throws its 310 first results away; each result is a word
  // shifted right by one.
  function glibc(seed) {
    const r = new Int32Array(34);
    r[0] = seed === 0 ? 1 : seed | 0;
    for (let i = 1; i < 31; i++) {
      const hi = Math.trunc(r[i - 1] / 127773);
      const lo = r[i - 1] % 127773;
      let word = 16807 * lo - 2836 * hi;
      if (word < 0) {
        word += 2147483647;
      }
      r[i] = word;
    }
    for (let i = 31; i < 34; i++) {
      r[i] = r[i - 31];
    }
    const ring = Array.from(r);
    let at = 0; // ring[at] is r[i - 34] for the next i
    const next = () => {
      const word = (ring[(at + 3) % 34] + ring[(at + 31) % 34]) | 0;
      ring[at] = word;
      at = (at + 1) % 34;
      return word >>> 1;
    };
    for (let i = 0; i < 310; i++) {
      next();
    }
    return next;
  }

  // The Microsoft C runtime's rand(), which MinGW-w64's program calls: a
  // linear congruence modulo 2^32, of which each result is bits 16 to 30.
  function msvcrt(seed) {
    let state = seed;
    return () => {
      state = (Math.imul(state, 214013) + 2531011) >>> 0;
      return (state >>> 16) & 0x7fff;
    };
  }

  const generators = { linux: glibc, windows: msvcrt };

  // The twenty pairs the program draws in the second, in the order it
  // pushes them: the first draw of a pass makes `second`, the next `first`.
  function draws(program, second) {
    const rand = generators[program](seedOf(second));
    const drawn = [];
    for (let i = 0; i < PAIRS; i++) {
      const later = (rand() % 50) + 50;
      drawn.push([rand() % 50, later]);
    }
    return drawn;
  }

  // The vector is an array of { pair, id }; each call changes it as the
  // library changes its own and answers the moves, in order.
  function noter(c) {
    const moves = [];
    const note = (kind, from, to, id) => moves.push({ kind, from, to, id });
    // Whether the pair at `a` (a slot, or -1 for the held one) is greater
    // than the pair at `b`.
    const compare = (a, b, held) => {
      const x = a < 0 ? held : c[a];
      const y = b < 0 ? held : c[b];
      const answer = greater(x.pair, y.pair);
      moves.push({ kind: "compare", from: a, to: b, id: x.id, greater: answer });
      return answer;
    };
    const move = (from, to) => {
      c[to] = c[from];
      note("move", from, to, c[to].id);
    };
    // The held pair climbs from the hole towards slot 0, past each parent
    // greater than it, and is put where it stops.
    const climb = (hole, held) => {
      while (hole > 0) {
        const parent = (hole - 1) >> 1;
        if (!compare(parent, -1, held)) {
          break;
        }
        move(parent, hole);
        hole = parent;
      }
      c[hole] = held;
      note("put", -1, hole, held.id);
      return hole;
    };
    return { moves, note, compare, move, climb };
  }

  // push: push_back, then push_heap: the new last pair is taken into the
  // hand and climbs.
  function push(c, pair, id) {
    const n = noter(c);
    c.push({ pair, id });
    n.note("enter", -1, c.length - 1, id);
    const held = c[c.length - 1];
    n.note("take", c.length - 1, -1, id);
    const rest = n.climb(c.length - 1, held);
    return { moves: n.moves, rest };
  }

  // pop: pop_heap, then pop_back. pop_heap holds the last pair, moves the
  // top into the last slot, and sinks the hole left at the top to a leaf of
  // the slots before the last: at each slot with two children it compares
  // the right child with the left and moves up the left one only if the
  // right is greater, so of two equal children the right one rises; a slot
  // with one child has nothing to choose and moves it up unasked. Then the
  // held pair climbs from that leaf, as in a push.
  function pop(c) {
    const n = noter(c);
    const size = c.length;
    let rest = 0;
    if (size > 1) {
      const last = size - 1;
      const held = c[last];
      n.note("take", last, -1, held.id);
      n.move(0, last);
      const len = last; // the heap without the last slot
      let hole = 0;
      let child = 0;
      while (child < Math.trunc((len - 1) / 2)) {
        child = 2 * (child + 1);
        if (n.compare(child, child - 1)) {
          child -= 1;
        }
        n.move(child, hole);
        hole = child;
      }
      if (len % 2 === 0 && child === Math.trunc((len - 2) / 2)) {
        child = 2 * (child + 1) - 1;
        n.move(child, hole);
        hole = child;
      }
      rest = n.climb(hole, held);
    }
    n.note("drop", size - 1, -1, c[size - 1].id);
    c.pop();
    return { moves: n.moves, rest };
  }

  return { PAIRS, greater, seedOf, draws, push, pop, programs: Object.keys(generators) };
})();

if (typeof module !== "undefined") {
  module.exports = heapEngine;
}
