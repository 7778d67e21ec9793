// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// The address: the run, one's own pairs and the moment, written and read.

// --- the address: the run, one's own pairs, the moment ------------------------------

// A whole number as a learner may write it: digits after a - or after the
// minus sign (U+2212) that the page's own words use.
const INT = /^[-\u2212]?\d+$/;
const number = (t) => Number(t.replace("\u2212", "-"));
const inRange = (t) => INT.test(t) && number(t) >= -2147483648 && number(t) <= 2147483647;
// A second as time() gives it: a whole number of seconds since 1970.
const SECOND = /^\d{1,16}$/;

function opsText(ops) {
  return ops.map((op) => (op.kind === "push" ? op.pair[0] + "_" + op.pair[1] : op.kind)).join(".");
}

// An operation of one's own as the address writes it, or null.
function opOf(word) {
  const m = /^([-\u2212]?\d+)_([-\u2212]?\d+)$/.exec(word);
  if (m && inRange(m[1]) && inRange(m[2])) {
    return { kind: "push", pair: [number(m[1]), number(m[2])] };
  }
  return word === "pop" || word === "clear" ? { kind: word } : null;
}

function addressOf(f) {
  let a = "#program=" + shown.program + "&second=" + shown.second;
  if (shown.ops.length > 0) {
    a += "&keep=" + shown.keep + "&then=" + opsText(shown.ops);
  }
  return a + (guessing ? "&guess=1" : "") + "&step=" + f.step + (f.i === stepEnds[f.step] ? "" : "&move=" + f.move);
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
    history.replaceState(history.state, "", pendingAddress);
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

// A moment to come back to (by Back, or by the page's Undo): the address
// of where the learner was, written now whatever was spent, and the new one
// as an entry of its own in the browser's history.
function newEntry(was, address) {
  if (addressTimer !== null) {
    clearTimeout(addressTimer);
    addressTimer = null;
  }
  pendingAddress = null;
  if (location.hash !== was) {
    history.replaceState(history.state, "", was);
  }
  history.pushState({ own: true }, "", address);
  document.body.dataset.address = "";
}

// The words that name the run: whose program, which second, and whether
// the real queue's moves were seen (the run this page was written for) or
// played by the engine.
function runWords(program, second) {
  const recordedRun = program === "linux" && engine.seedOf(second) === engine.seedOf(recorded.second);
  const seed = engine.seedOf(second);
  return "The run of pair_queue's " + (program === "linux" ? "Linux" : "Windows") + " program in the second " +
    second + (seed === second ? "" : " (time() cast to unsigned: " + seed + ")") +
    (recordedRun && recorded.readme && seed === second ? ", the README's," : "") +
    (recordedRun ? " as the real std::priority_queue made its moves." :
      ", each push and pop played as the moves std::priority_queue makes.");
}

function open(program, second, keep, ops) {
  const steps = runSteps(program, second);
  const kept = keep === null ? steps.length : Math.max(1, Math.min(keep, steps.length));
  shown = { program, second, run: steps.length, keep: kept, ops: [], steps: steps.slice(0, kept) };
  let left = null;
  for (const op of ops) {
    if (!fits(op, shown.steps[shown.steps.length - 1].after.length)) {
      left = op;
      break;
    }
    shown.steps.push(ownStep(shown.steps, op));
    shown.ops.push(op);
  }
  score = { right: 0, asked: 0 };
  lastStep = -1;
  lastTold = "";
  lastOp = "";
  lastPrinted = -1;
  lastNew = -1;
  $("output").replaceChildren();
  makeFrames();
  build();
  $("intro").textContent = runWords(program, second) + (shown.ops.length > 0 ? " Then pairs of your own." : "");
  $("second").value = String(second);
  $("program").value = program;
  showOwnProgram();
  return left;
}

// Whether an operation of one's own can be done on a queue of `size` pairs.
const fits = (op, size) => (op.kind === "push" ? size < SLOTS : op.kind === "pop" ? size > 0 : true);

// The moment that the address names, the run opened first where it is
// another. What cannot be read is said above the page, with what is shown
// instead, the nearest moment it can: nothing is left unsaid, and every
// control works.
const quoted = (t) => "\u201c" + t + "\u201d";
function fromAddress() {
  const fields = {};
  const said = [];
  for (const field of location.hash.slice(1).split("&").filter(Boolean)) {
    const at = field.indexOf("=");
    const key = at < 0 ? field : field.slice(0, at);
    let value = at < 0 ? "" : field.slice(at + 1);
    try {
      value = decodeURIComponent(value);
    } catch (e) {
      // As written.
    }
    if (["program", "second", "keep", "then", "guess", "step", "move"].includes(key)) {
      fields[key] = value;
    } else {
      said.push(quoted(field) + " is nothing the page reads: left out");
    }
  }
  let program = "linux";
  if (fields.program !== undefined) {
    if (engine.programs.includes(fields.program)) {
      program = fields.program;
    } else {
      said.push("program=" + fields.program + " is neither linux nor windows: the Linux program's run is shown");
    }
  }
  let second = recorded.second;
  if (fields.second !== undefined) {
    if (SECOND.test(fields.second)) {
      second = Number(fields.second);
    } else {
      said.push("second=" + fields.second + " is no whole number of seconds since 1970: the second " +
        recorded.second + " is shown");
    }
  }
  const ops = [];
  const unread = [];
  for (const word of (fields.then || "").split(".").filter(Boolean)) {
    const op = opOf(word);
    if (op) {
      ops.push(op);
    } else {
      unread.push(quoted(word));
    }
  }
  if (unread.length > 0) {
    said.push("then= holds " + unread.join(", ") + ", which " + (unread.length === 1 ? "is" : "are") +
      " neither a pair first_second of int32_t values nor pop or clear: left out");
  }
  let keep = null;
  if (fields.keep !== undefined && ops.length > 0) {
    if (INT.test(fields.keep) && number(fields.keep) >= 1) {
      keep = number(fields.keep);
    } else {
      said.push("keep=" + fields.keep + " is no count of the run's steps: all of them are kept");
    }
  }
  const wanted = fields.guess === "1";
  if (fields.guess !== undefined && fields.guess !== "1" && fields.guess !== "0") {
    said.push("guess=" + fields.guess + " is neither 1 nor 0: the guess mode is off");
  }
  if (wanted !== guessing) {
    setGuessing(wanted);
  }
  const same = shown && shown.program === program && shown.second === second && opsText(shown.ops) === opsText(ops) &&
    (ops.length === 0 || shown.keep === (keep === null ? shown.run : Math.max(1, Math.min(keep, shown.run))));
  if (!same) {
    const left = open(program, second, keep, ops);
    if (left !== null) {
      said.push("then= asks to " + (left.kind === "push" ? "push into a full queue" : "pop an empty one") +
        ": that, and what follows it, are left out");
    }
  }
  const steps = shown.steps.length;
  let i = 0;
  if (fields.step !== undefined) {
    let step = INT.test(fields.step) ? number(fields.step) : NaN;
    if (!(step >= 0 && step < steps)) {
      const near = step >= steps ? steps - 1 : 0;
      said.push("step=" + fields.step + " is no step of this run, whose steps are 0 to " + (steps - 1) + ": step " +
        near + " is shown");
      step = near;
    }
    i = stepEnds[step];
    if (fields.move !== undefined) {
      const found = INT.test(fields.move) ? frames.findIndex((f) => f.step === step && f.move === number(fields.move)) : -1;
      if (found < 0) {
        said.push("move=" + fields.move + " is no move of step " + step + ", whose moves are 0 to " +
          frames[stepEnds[step]].move + ": the step's end is shown");
      } else {
        i = found;
      }
    }
  } else if (fields.move !== undefined) {
    said.push("move=" + fields.move + " names no step: the run's start is shown");
  }
  setText($("address-message"), said.length === 0 ? "" : "The address: " + said.join("; ") + ".");
  return i;
}
