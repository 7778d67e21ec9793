// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// The page's script, first of its parts (the build joins them in the order
// doc/CMakeLists.txt gives): a run's steps, and every frame of them.

"use strict";
const recorded = JSON.parse(document.getElementById("run").textContent);
const engine = heapEngine;
const SVG = "http://www.w3.org/2000/svg";
const SLOTS = recorded.layout.column.length;
const text = (p) => "{" + p[0] + "," + p[1] + "}";
const slot = (k) => "c[" + k + "]";
const parentOf = (k) => Math.floor((k - 1) / 2);
const reduced = window.matchMedia("(prefers-reduced-motion: reduce)");
const $ = (id) => document.getElementById(id);
$("app").hidden = false;

// --- the steps: a run, then any pairs of one's own ---------------------------

// The run shown: its program and second, how many of its steps are kept,
// the operations of one's own after them, and all its steps, each as the
// recorder writes them (op, queue, before, after, moves, comparisons...).
let shown = null;
const compared = (moves) => moves.filter((m) => m.kind === "compare").length;
const vector = (c) => c.map((x) => [x.pair, x.id]);

// A push or a pop of the vector c, by the engine, as a step.
function pushStep(c, queue, pair, id) {
  const before = vector(c);
  const r = engine.push(c, pair, id);
  return { op: "push", queue, before, after: vector(c), moves: r.moves, comparisons: compared(r.moves), pair, id,
           rest: r.rest };
}
function popStep(c, queue, line) {
  const before = vector(c);
  const top = c[0];
  const r = engine.pop(c);
  return { op: "pop", queue, before, after: vector(c), moves: r.moves, comparisons: compared(r.moves),
           pair: top.pair, id: top.id, line };
}

// The run of the program in the second (seeded with it modulo 2^32, as
// time() cast to unsigned is): the one the page was written for as the
// real queue's moves were seen, every other by the engine.
function runSteps(program, second) {
  if (program === "linux" && engine.seedOf(second) === engine.seedOf(recorded.second)) {
    return recorded.steps;
  }
  const steps = [{ op: "start", queue: "pq", before: [], after: [], moves: [], comparisons: 0 }];
  const c = [];
  engine.draws(program, second).forEach((p, i) => steps.push(pushStep(c, "pq", p, i + 1)));
  steps.push({ op: "copy", queue: "cpq", before: vector(c), after: vector(c), moves: [], comparisons: 0 });
  for (let line = 1; c.length > 0; line++) {
    steps.push(popStep(c, "cpq", line));
  }
  steps.push({ op: "end", queue: "cpq", before: [], after: [], moves: [], comparisons: 0 });
  return steps.map((s, i) => Object.assign({ step: i }, s));
}

// A push, pop or clear of one's own, after the steps so far, on the queue
// of the last of them.
function ownStep(steps, op) {
  const previous = steps[steps.length - 1];
  const c = previous.after.map(([pair, id]) => ({ pair, id }));
  const base = { step: steps.length, own: true };
  if (op.kind === "clear") {
    return Object.assign(base, { op: "clear", queue: previous.queue, before: previous.after, after: [],
                                 moves: [{ kind: "clear", from: -1, to: -1, id: 0 }], comparisons: 0 });
  }
  if (op.kind === "push") {
    const id = 1 + Math.max(0, ...steps.flatMap((s) => s.after.concat(s.before).map(([, i]) => i)));
    return Object.assign(base, pushStep(c, previous.queue, op.pair, id));
  }
  return Object.assign(base, popStep(c, previous.queue, steps.filter((s) => s.op === "pop").length + 1));
}

// --- the frames: every moment, a step's start and then each move -------------

let frames = [];
let stepEnds = [];
let last = 0;
let pairOf = {};
let printedPairs = [];

function makeFrames() {
  frames = [];
  stepEnds = [];
  pairOf = {};
  printedPairs = [];
  let printed = 0;
  shown.steps.forEach((s, si) => {
    for (const [p, id] of s.before.concat(s.after)) {
      pairOf[id] = p;
    }
    if (s.pair) {
      pairOf[s.id] = s.pair;
    }
    const slots = s.before.map(([, id]) => id);
    let hand = null;
    const passed = new Set();
    let move = 0;
    const add = (event) => {
      frames.push({ i: frames.length, step: si, move: move++, event, slots: slots.slice(), hand, printed,
                    passed: new Set(passed), hole: slots.indexOf(null) });
    };
    if (s.op === "pop") {
      printed += 1;
      printedPairs.push(s.pair);
      add({ kind: "print", id: s.id });
    } else {
      add(null);
    }
    for (const m of s.moves) {
      if (m.kind === "enter") {
        slots[m.to] = m.id;
      } else if (m.kind === "take") {
        slots[m.from] = null;
        hand = m.id;
      } else if (m.kind === "move") {
        slots[m.from] = null;
        slots[m.to] = m.id;
        if (m.id !== s.id) {
          passed.add(m.id);
        }
      } else if (m.kind === "put") {
        slots[m.to] = m.id;
        hand = null;
      } else if (m.kind === "drop") {
        slots.length = m.from;
      } else if (m.kind === "clear") {
        slots.length = 0;
      }
      add(m);
    }
    stepEnds[si] = frames.length - 1;
  });
  last = frames.length - 1;
}
const named = (id) => text(pairOf[id]);
const stepOf = (f) => shown.steps[f.step];
const firstFrame = (step) => (step === 0 ? 0 : stepEnds[step - 1] + 1);

