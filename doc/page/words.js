// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// What the page says of each move and step, and the lines that run.

// --- the words --------------------------------------------------------------------

// The frame just before a move's.
const frameBefore = (f) => frames[f.i - 1];

// In a pop, whether a move of a child up is the hole sinking (the hole is
// above it).
function sinking(s, e) {
  return s.op === "pop" && e.kind === "move" && e.from !== 0 && e.to === parentOf(e.from);
}
// Whether a comparison chose the move: a slot with one child has none.
const chosen = (f) => Boolean(frameBefore(f).event && frameBefore(f).event.kind === "compare");

// A slot's two children as the picture has them: left and right in a tree
// drawn downwards, upper and lower in one laid on its side.
const childWords = () => (shape && shape.across ? ["upper", "lower"] : ["left", "right"]);

function sayCompare(f) {
  const e = f.event;
  const before = frameBefore(f);
  const value = (k) => (k < 0 ? pairOf[before.hand] : pairOf[before.slots[k]]);
  if (e.to < 0) {
    return "greater(" + slot(e.from) + ", held): is the parent " + text(value(e.from)) + " greater than the held " +
      named(before.hand) + "? " + (e.greater ? "Yes: it moves to its child's slot, and the hole to the parent's." :
        "No: the held pair rests in the hole, " + slot(before.hole) + ".");
  }
  const [first, second] = childWords();
  const equal = text(value(e.from)) === text(value(e.to));
  return "greater(" + slot(e.from) + ", " + slot(e.to) + "): is the " + second + " child " + text(value(e.from)) +
    " greater than the " + first + " " + text(value(e.to)) + "? " +
    (e.greater ? "Yes: the " + first + " is smaller and rises to " + slot(before.hole) + "." :
      equal ? "No, they are equal: a tie goes to the " + second + ", to " + slot(before.hole) + "." :
        "No: the " + second + " is smaller and rises to " + slot(before.hole) + ".");
}

function sayMove(f) {
  const e = f.event;
  const s = stepOf(f);
  if (!e) {
    return "";
  }
  if (e.kind === "print") {
    return s.own ? "top() is " + named(e.id) + ", the smallest pair: pop takes it out." :
      "cpq.top() is " + named(e.id) + ", the smallest pair left: it is printed as line " + f.printed + ".";
  }
  if (e.kind === "enter") {
    return "push_back puts " + named(e.id) + " at the end, in " + slot(e.to) + ".";
  }
  if (e.kind === "take") {
    return s.op === "push"
      ? "push_heap takes the new pair " + named(e.id) + " into its hand, leaving a hole in " + slot(e.from) +
        ": it climbs from there (sift up)."
      : "pop_heap takes the last pair, " + named(e.id) + ", out of " + slot(e.from) + " into its hand.";
  }
  if (e.kind === "compare") {
    return sayCompare(f);
  }
  if (e.kind === "move") {
    if (s.op === "pop" && e.from === 0) {
      return "The top, " + named(e.id) + ", goes to the last slot, " + slot(e.to) + ", leaving a hole at the top " +
        "that sinks to a leaf (sift down).";
    }
    if (sinking(s, e)) {
      const unasked = chosen(f) ? "" :
        " " + slot(e.to) + " has one child only, " + slot(e.from) + ": there is nothing to choose, so no " +
        "comparison is made.";
      return named(e.id) + " moves from " + slot(e.from) + " to its parent's slot, " + slot(e.to) +
        "; the hole sinks to " + slot(e.from) + "." + unasked;
    }
    return "The parent " + named(e.id) + " moves from " + slot(e.from) + " to its child's slot, " + slot(e.to) +
      "; the hole climbs to " + slot(e.from) + ".";
  }
  if (e.kind === "put") {
    return "The held pair, " + named(e.id) + ", goes into the hole, " + slot(e.to) + ", and rests.";
  }
  if (e.kind === "clear") {
    return "Every pair goes at once: an empty queue takes their place, and nothing is compared.";
  }
  return "pop_back drops the last slot, " + slot(e.from) + ", which holds the top that was " +
    (s.own ? "popped." : "printed.");
}

const BASICS = "A priority queue keeps its pairs in a vector c as a binary heap. Slot 0 is the top; the " +
  "children of slot k are slots 2k+1 and 2k+2, and its parent is slot (k\u22121)/2, rounded down. The heap's " +
  "rule: every parent is at most as great as its children, so the smallest pair is at the top, and " +
  "std::greater makes this a min-heap. A push lets the new pair climb (sift up); a pop sinks a hole from the " +
  "top (sift down). Twenty pairs make a tree five levels tall, about log\u2082 n for n pairs, so each push or " +
  "pop makes at most about that many moves.";
const SORTED = "Why the output is sorted: the top of a heap is always its smallest pair. Each pop takes the top " +
  "out and mends the heap, so the new top is the smallest of the pairs left. The pops therefore give the pairs " +
  "smallest first, although the vector itself is not sorted.";

const depthOf = (k) => Math.floor(Math.log2(k + 1));

// The most comparisons that the library makes for a push that leaves n
// pairs in the heap: one a level as the new pair climbs, ⌊log₂ n⌋.
const pushBound = (n) => depthOf(n - 1);
// And for a pop from n pairs, as libstdc++'s pop_heap makes them: the
// hole sinks from the top through the len = n − 1 pairs left, one
// comparison at each slot whose two children are both below the last
// (a slot with one child moves it up unasked), and the held pair then
// climbs from where the hole ended, one a level: the most of all the ways
// down.
function popBound(n) {
  const len = n - 1;
  let most = 0;
  const sink = (hole, made) => {
    if (hole < Math.floor((len - 1) / 2)) {
      sink(2 * hole + 1, made + 1);
      sink(2 * hole + 2, made + 1);
      return;
    }
    const end = len % 2 === 0 && hole === (len - 2) / 2 ? 2 * hole + 1 : hole;
    most = Math.max(most, made + depthOf(end));
  };
  if (len > 0) {
    sink(0, 0);
  }
  return most;
}

// Where a pop's hole ended its way down, and where the held pair rested.
function popEnds(s) {
  const put = s.moves.find((m) => m.kind === "put");
  const down = s.moves.filter((m) => m.kind === "move" && m.from !== 0 && m.to === parentOf(m.from));
  return { leaf: down.length > 0 ? down[down.length - 1].from : 0, rest: put ? put.to : -1 };
}

function sayStep(s) {
  const size = s.after.length;
  const q = s.queue;
  if (s.op === "start") {
    return "pq is made empty: its vector holds no pair, and nothing is printed yet. " + BASICS;
  }
  if (s.op === "end") {
    return "cpq is empty, and the twenty lines are printed. main returns 0, and cpq, then pq, are released.";
  }
  if (s.op === "copy") {
    return "cpq is made as a copy of pq, the same vector slot by slot; from here on the tree is cpq's, and pq " +
      "keeps its twenty pairs, untouched. The pops begin. " + SORTED;
  }
  if (s.op === "clear") {
    return "Your own clear: " + q + " is made empty, its " + s.before.length + " pair" +
      (s.before.length === 1 ? "" : "s") + " gone.";
  }
  const made = s.comparisons + " comparison" + (s.comparisons === 1 ? "" : "s");
  if (s.op === "push") {
    const end = size - 1;
    let where;
    if (end === 0) {
      where = "It is the first pair: it goes into c[0], the top, which has no parent to be compared with.";
    } else if (s.rest === end) {
      where = "It goes in at the end, " + slot(end) + ", and rests there: its parent is not greater.";
    } else {
      where = "It goes in at the end, " + slot(end) + "; each parent greater than it moves to its child's slot, " +
        "and the hole climbs, until it rests in " + slot(s.rest) + ".";
    }
    const top = s.rest === 0 && end > 0 ? " It is smaller than every pair there: it is the new top." : "";
    return (s.own ? "Your own push: " : "") + "push " + text(s.pair) + " into " + q + ". " + where + top +
      " The library made " + made + "; a push that leaves " + size + " pair" + (size === 1 ? "" : "s") +
      " in the heap makes at most \u230alog\u2082 " + size + "\u230b = " + pushBound(size) + ".";
  }
  const n = s.before.length;
  let how;
  if (size === 0) {
    how = " " + q + " is now empty.";
  } else if (size === 1) {
    how = " pop_heap moves the top into the last slot, and the last pair, held, goes to the top.";
  } else {
    const ends = popEnds(s);
    how = " pop_heap holds the last pair and moves the top into the last slot. The hole left at the top sinks all " +
      "the way to a leaf: at each slot with two children one comparison finds the smaller, which moves up, and a " +
      "slot with one child moves it up unasked." +
      " The hole ends in the leaf " + slot(ends.leaf) + "; the held pair climbs from there, as in a push, and rests in " +
      slot(ends.rest) + ". The new top is " + named(s.after[0][1]) + ", the smallest of those left.";
  }
  const said = s.own ? "Your own pop: pop " + q + "'s top, " + text(s.pair) + "." :
    "pop cpq's top, " + text(s.pair) + ", printed as line " + s.line + ": it is the smallest pair left.";
  return said + how + tie(s) + " The library made " + made + "; a pop from a heap of " + n + " pair" +
    (n === 1 ? "" : "s") + " makes at most " + popBound(n) + ", down the hole's way and back up the held pair's.";
}

// A step's words while the guess mode waits on one of its questions: what
// it is, and nothing of how its comparisons came out.
function sayStepAsked(s) {
  return firstSentence(sayStep(s)) + " The rest of this step is told at its end, once your guesses are in.";
}

// Where two equal children met, which one the library moved up.
function tie(s) {
  const said = [];
  const [, second] = childWords();
  s.moves.forEach((m, i) => {
    if (m.kind !== "compare" || m.to < 0) {
      return;
    }
    const before = frames[firstFrame(s.step) + i];
    if (text(pairOf[before.slots[m.from]]) === text(pairOf[before.slots[m.to]])) {
      said.push(" Its two children " + slot(m.to) + " and " + slot(m.from) + " are equal, " +
        named(before.slots[m.from]) + ": greater(" + slot(m.from) + ", " + slot(m.to) + ") is false, so the " +
        second + " one, " + slot(m.from) + ", rises.");
    }
  });
  return said.join("");
}

// --- the lines that run ---------------------------------------------------------

// Of the program: the lines of each kind of step (recorded.runs), and of
// them those that a frame runs: a push's draws at its start, then
// pq.push(ip); a pop's print at its start, then cpq.pop().
function sourceLines(f) {
  const s = stepOf(f);
  if (s.own) {
    return { all: [], now: [] };
  }
  const all = recorded.runs[s.op];
  if (s.op === "push" || s.op === "pop") {
    return { all, now: f.move === 0 ? all.slice(0, -1) : all.slice(-1) };
  }
  return { all, now: all };
}

// Of the library: a sketch of push_heap and pop_heap, a line each part.
const SKETCH = {
  push: [
    ["enter", "c.push_back(x);            // x enters at the end"],
    ["take", "held = c.back(); hole = c.size() - 1;"],
    ["compare-held", "while (hole > 0 && greater(c[parent], held))  // parent = (hole-1)/2"],
    ["move-down", "  { c[hole] = c[parent]; hole = parent; }  // sift up"],
    ["put", "c[hole] = held;"],
  ],
  pop: [
    ["print", "top = c[0];                // the smallest pair"],
    ["take", "held = c.back();           // pop_heap"],
    ["move-top", "c.back() = c[0]; hole = 0;  n = c.size() - 1;"],
    ["compare-children", "while (two children below n)  // sift down\n  { child = greater(right, left) ? left : right;",
     "child = greater(right, left) ? left : right;"],
    ["move-up", "    c[hole] = c[child]; hole = child; }"],
    ["move-up-one", "if (one child below n)  // no comparison\n  { c[hole] = c[left]; hole = left; }",
     "c[hole] = c[left]; hole = left;"],
    ["compare-held", "while (hole > 0 && greater(c[parent], held))  // climb"],
    ["move-down", "  { c[hole] = c[parent]; hole = parent; }"],
    ["put", "c[hole] = held;"],
    ["drop", "c.pop_back();              // the top leaves"],
  ],
  clear: [["clear", "q = {};                    // an empty queue"]],
};

function sketchPart(f) {
  const e = f.event;
  const s = stepOf(f);
  if (!e) {
    return null;
  }
  if (e.kind === "compare") {
    return e.to < 0 ? "compare-held" : "compare-children";
  }
  if (e.kind === "move") {
    if (s.op === "pop" && e.from === 0) {
      return "move-top";
    }
    if (sinking(s, e)) {
      return chosen(f) ? "move-up" : "move-up-one";
    }
    return "move-down";
  }
  return e.kind;
}

