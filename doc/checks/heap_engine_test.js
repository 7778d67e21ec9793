// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Holds the page's engine (doc/heap_engine.js) to the real
// std::priority_queue, as heap_picture's recorder notes it: the same
// inputs through both, every move and every comparison count compared,
//   - on 10,000 seconds of the Linux program: the recorder draws them with
//     this C runtime's srand and rand, the engine with its own generator;
//   - on 10,000 seconds of the Windows program: the engine's draws of the
//     Microsoft C runtime, pushed and popped by both (the .exe's own lines
//     are held to those draws by Page.WindowsRunsAreTheExesOwn);
//   - on 10,000 random sequences of pushes, pops and clears of pairs of
//     one's own, with many ties and negative members.
// With --plant, it plants each kind of fault in a copy of the engine in
// turn, and fails unless every one is caught. With --lines PROGRAM SECOND
// it only writes the twenty lines that the program prints in the second,
// as the engine plays the run.
//
//     node heap_engine_test.js ENGINE RECORDER [--plant]
//     node heap_engine_test.js ENGINE --lines linux|windows SECOND
"use strict";

const fs = require("fs");
const vm = require("vm");
const { spawnSync } = require("child_process");

const SECONDS = 10000;
const SEQUENCES = 10000;

// The faults planted with --plant: (what it does, the text it replaces,
// what replaces it).
const FAULTS = [
  ["equal children: the left one rises", "if (n.compare(child, child - 1)) {", "if (!n.compare(child - 1, child)) {"],
  [
    "the hole sinks only until the held pair fits",
    "        n.move(child, hole);\n        hole = child;\n      }\n      if",
    "        if (!greater(held.pair, c[child].pair)) { break; }\n        n.move(child, hole);\n        hole = child;\n" +
      "      }\n      if",
  ],
  ["a slot with one child left unfilled", "if (len % 2 === 0 && child", "if (len % 2 === 1 && child"],
  ["a push that compares once more", "while (hole > 0) {", "while (hole >= 0 && hole < c.length) {"],
];

function load(source) {
  const context = { module: undefined, Math, Int32Array, Array, Object };
  return vm.runInNewContext(source + "\nheapEngine;", context);
}

// A small generator of the test's own, so that every run tries the same
// cases.
function xorshift(seed) {
  let x = seed >>> 0 || 1;
  return () => {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return x;
  };
}

// The seconds tried: the edges of the unsigned seed, the README's kind of
// second, and the rest spread by the generator.
function seconds() {
  const tried = [];
  for (let s = 0; s < 100; s++) {
    tried.push(s, 2147483600 + s, 4294967196 + s, 1766380000 + s);
  }
  const next = xorshift(20261226);
  while (tried.length < SECONDS) {
    tried.push(next());
  }
  return tried;
}

function line(op, result) {
  const moves = result.moves.map(
    (m) => m.kind + ":" + m.from + ":" + m.to + ":" + m.id + (m.kind === "compare" ? (m.greater ? ":1" : ":0") : "")
  );
  const compared = result.moves.filter((m) => m.kind === "compare").length;
  return [op, compared, ...moves].join(" ");
}

// A run of twenty pairs, as the engine plays it: each push, then each pop
// of the copy.
function playRun(engine, pairs) {
  const c = [];
  const lines = [];
  pairs.forEach((p, i) => lines.push(line("push", engine.push(c, p, i + 1))));
  const copy = c.slice();
  while (copy.length > 0) {
    lines.push(line("pop", engine.pop(copy)));
  }
  return lines;
}

// The cases: what the recorder is told, and what the engine makes of it.
function cases(engine) {
  const linux = { input: [], lines: [] };
  const windows = { input: [], lines: [] };
  for (const s of seconds()) {
    linux.input.push("run " + s);
    linux.lines.push(...playRun(engine, engine.draws("linux", s)));
    const pairs = engine.draws("windows", s);
    windows.input.push("clear", ...pairs.map((p, i) => "push " + p[0] + " " + p[1] + " " + (i + 1)));
    windows.input.push(...pairs.map(() => "pop"));
    windows.lines.push(...playRun(engine, pairs));
  }
  const own = { input: [], lines: [] };
  const next = xorshift(41);
  const values = [-2147483648, -1, 0, 1, 2, 2147483647];
  for (let n = 0; n < SEQUENCES; n++) {
    const c = [];
    own.input.push("clear");
    // Few values, so that ties are many; now and then the extremes.
    const spread = 1 + (next() % 4);
    const member = () => (next() % 16 === 0 ? values[next() % values.length] : next() % spread);
    const length = 1 + (next() % 60);
    for (let i = 1; i <= length; i++) {
      const pushing = c.length === 0 || (c.length < engine.PAIRS && next() % 3 !== 0);
      if (pushing) {
        const p = [member(), member()];
        own.input.push("push " + p[0] + " " + p[1] + " " + i);
        own.lines.push(line("push", engine.push(c, p, i)));
      } else {
        own.input.push("pop");
        own.lines.push(line("pop", engine.pop(c)));
      }
    }
  }
  return { linux, windows, own };
}

function record(recorder, input) {
  const r = spawnSync(recorder, ["record"], {
    input: input.join("\n") + "\n",
    maxBuffer: 1 << 30,
    encoding: "utf8",
  });
  if (r.status !== 0) {
    throw new Error(recorder + " record ended with " + r.status + ": " + r.stderr);
  }
  return r.stdout.split("\n").slice(0, -1);
}

// The first line where the engine and the library part, or null.
function compare(engine, recorder, recorded) {
  const made = cases(engine);
  for (const [name, c] of Object.entries(made)) {
    const real = recorded ? recorded[name] : record(recorder, c.input);
    if (recorded === null) {
      made[name].real = real;
    }
    for (let i = 0; i < Math.max(real.length, c.lines.length); i++) {
      if (real[i] !== c.lines[i]) {
        return { made, failure: name + ", line " + (i + 1) + ":\n  library: " + real[i] + "\n  engine:  " + c.lines[i] };
      }
    }
  }
  return { made, failure: null };
}

function main() {
  const [enginePath, ...rest] = process.argv.slice(2);
  const source = fs.readFileSync(enginePath, "utf8");
  const engine = load(source);
  if (rest[0] === "--lines") {
    const c = [];
    for (const p of engine.draws(rest[1], Number(rest[2]))) {
      engine.push(c, p, 0);
    }
    const out = [];
    while (c.length > 0) {
      out.push("{" + c[0].pair[0] + "," + c[0].pair[1] + "}\n");
      engine.pop(c);
    }
    process.stdout.write(out.join(""));
    return;
  }
  const [recorder, plant] = rest;
  const { made, failure } = compare(engine, recorder, null);
  if (failure) {
    console.error("the engine parts from the library at " + failure);
    process.exit(1);
  }
  const counts = Object.entries(made).map(([name, c]) => c.real.length + " " + name);
  if (plant !== "--plant") {
    console.log(
      "the engine makes the library's moves and comparisons: " + counts.join(", ") + " pushes and pops, in " +
        SECONDS + " seconds of each program and " + SEQUENCES + " sequences of one's own"
    );
    return;
  }
  const recorded = Object.fromEntries(Object.entries(made).map(([name, c]) => [name, c.real]));
  const missed = [];
  for (const [name, old, replacement] of FAULTS) {
    if (source.split(old).length !== 2) {
      console.error("the engine no longer holds, once, what the fault '" + name + "' changes: " + old);
      process.exit(1);
    }
    const planted = compare(load(source.replace(old, replacement)), recorder, recorded).failure;
    console.log("planted " + name + ": " + (planted ? "caught, at " + planted.split("\n")[0] : "NOT caught"));
    if (!planted) {
      missed.push(name);
    }
  }
  if (missed.length > 0) {
    console.error("the test did not catch: " + missed.join(", "));
    process.exit(1);
  }
  console.log("every one of the " + FAULTS.length + " faults planted in the engine was caught");
}

main();
