// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// The address: the run, one's own pairs and the moment, written and read.

// --- the address: the run, one's own pairs, the moment ------------------------------

function opsText(ops) {
  return ops.map((op) => (op.kind === "push" ? op.pair[0] + "_" + op.pair[1] : op.kind)).join(".");
}

function addressOf(f) {
  let a = "#program=" + shown.program + "&second=" + shown.second;
  if (shown.ops.length > 0) {
    a += "&keep=" + shown.keep + "&then=" + opsText(shown.ops);
  }
  return a + "&step=" + f.step + (index === stepEnds[f.step] ? "" : "&move=" + f.move);
}

// The address follows the frame shown, written in a task of its own:
// writing it costs more than the rest of a move, and it is not drawn.
// Chromium honours about 200 writes of the address in 10 s and drops the
// rest without a word, so the page spends at most a burst of 20, then one
// every 0.1 s: at most 120 in any 10 s. While a key is held down, it
// writes at most every 0.5 s, and so has writes to spend when the key is
// let go. The body's data-address is "pending" until the address names
// the frame shown.
const WRITES = { burst: 20, every: 100, held: 500 };
let writes = WRITES.burst;
let counted = performance.now();
let lastWrite = -Infinity;
let pendingAddress = null;
let addressTimer = null;
let keyHeld = false;

function writeAddress() {
  addressTimer = null;
  const now = performance.now();
  writes = Math.min(WRITES.burst, writes + (now - counted) / WRITES.every);
  counted = now;
  if (pendingAddress !== null && location.hash !== pendingAddress) {
    if (writes < 1) {
      addressTimer = setTimeout(writeAddress, (1 - writes) * WRITES.every);
      return;
    }
    history.replaceState(null, "", pendingAddress);
    writes -= 1;
    lastWrite = now;
  }
  pendingAddress = null;
  document.body.dataset.address = "";
}

function followAddress(address) {
  pendingAddress = address;
  document.body.dataset.address = "pending";
  if (addressTimer === null) {
    addressTimer = setTimeout(writeAddress, keyHeld ? Math.max(0, lastWrite + WRITES.held - performance.now()) : 0);
  }
}

// A held key let go: the address of its last move, at once.
function keyLetGo() {
  keyHeld = false;
  if (addressTimer !== null) {
    clearTimeout(addressTimer);
    writeAddress();
  }
}

function open(program, second, keep, ops) {
  const steps = runSteps(program, second);
  const kept = keep === null ? steps.length : Math.max(1, Math.min(keep, steps.length));
  shown = { program, second, keep: kept, ops: [], steps: steps.slice(0, kept) };
  for (const op of ops) {
    if (!fits(op, shown.steps[shown.steps.length - 1].after.length)) {
      break;
    }
    shown.steps.push(ownStep(shown.steps, op));
    shown.ops.push(op);
  }
  lastStep = -1;
  lastOp = "";
  lastPrinted = -1;
  lastNew = -1;
  $("output").replaceChildren();
  makeFrames();
  build();
  $("intro").textContent = "The run of pair_queue's " + (program === "linux" ? "Linux" : "Windows") +
    " program in the second " + second + (program === "linux" && second === recorded.second ?
      ", the README's, as the real std::priority_queue made its moves." :
      ", each push and pop played as the moves std::priority_queue makes.") +
    (shown.ops.length > 0 ? " Then pairs of your own." : "");
  $("second").value = String(second);
  $("program").value = program;
}

// Whether an operation of one's own can be done on a queue of `size` pairs.
const fits = (op, size) => (op.kind === "push" ? size < SLOTS : op.kind === "pop" ? size > 0 : true);

const INT = /^-?\d+$/;
function fromAddress() {
  const fields = Object.fromEntries(location.hash.slice(1).split("&").map((kv) => kv.split("=")));
  const program = engine.programs.includes(fields.program) ? fields.program : "linux";
  const second = INT.test(fields.second || "") ? engine.seedOf(Number(fields.second)) : recorded.second;
  const ops = [];
  for (const word of (fields.then || "").split(".").filter(Boolean)) {
    const m = /^(-?\d+)_(-?\d+)$/.exec(word);
    if (m && inRange(m[1]) && inRange(m[2])) {
      ops.push({ kind: "push", pair: [Number(m[1]), Number(m[2])] });
    } else if (word === "pop" || word === "clear") {
      ops.push({ kind: word });
    }
  }
  const keep = ops.length > 0 && INT.test(fields.keep || "") ? Number(fields.keep) : null;
  const same = shown && shown.program === program && shown.second === second && opsText(shown.ops) === opsText(ops) &&
    (ops.length === 0 || shown.keep === keep);
  if (!same) {
    open(program, second, keep, ops);
  }
  if (!INT.test(fields.step || "")) {
    return 0;
  }
  const step = Math.min(Number(fields.step), shown.steps.length - 1);
  if (fields.move === undefined) {
    return stepEnds[step];
  }
  const found = frames.findIndex((f) => f.step === step && f.move === Number(fields.move));
  return found < 0 ? stepEnds[step] : found;
}

const inRange = (t) => INT.test(t) && Number(t) >= -2147483648 && Number(t) <= 2147483647;

