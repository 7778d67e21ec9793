// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// The forms and the controls, and the page's start: the last of the parts.

// --- the forms ---------------------------------------------------------------------------

function playSecond(program, words) {
  const t = words.trim();
  if (!SECOND.test(t)) {
    $("second-message").textContent = "\u201c" + t + "\u201d is not a second: give a whole number of seconds " +
      "since 1970, such as " + recorded.second + ", or press Now.";
    return;
  }
  $("second-message").textContent = "";
  setText($("address-message"), "");
  stop();
  open(program, Number(t), null, []);
  show(0, false);
}

// Operations of one's own, after the step shown: the run's later steps
// give way, and the browser keeps where the learner was, for Back or Undo.
function own(ops) {
  stop();
  const f = frames[index];
  const keepSteps = f.step + 1;
  const ownBefore = shown.steps.slice(0, keepSteps).filter((s) => s.own).length;
  const message = $("own-message");
  if (!fits(ops[0], shown.steps[keepSteps - 1].after.length)) {
    message.textContent = ops[0].kind === "push" ?
      "The queue holds " + SLOTS + " pairs, as many as the page can draw: pop one first." :
      "The queue is empty: there is no top to pop. Push a pair first.";
    return;
  }
  message.textContent = "";
  setText($("address-message"), "");
  const was = addressOf(f);
  const dropped = shown.steps.length - keepSteps;
  const keep = ownBefore === 0 ? Math.min(keepSteps, shown.keep) : shown.keep;
  const before = shown.ops.length;
  const left = open(shown.program, shown.second, keep, shown.ops.slice(0, ownBefore).concat(ops));
  const done = shown.ops.length - ownBefore;
  if (left !== null) {
    message.textContent = "The queue filled up, as many pairs as the page can draw: " +
      (ops.length - done) + " of your pairs were not pushed.";
  }
  $("own-note").textContent = dropped > 0 ? (dropped === 1 ? "The step after it" : "The " + dropped +
    " steps after it") + " gave way to yours: Undo, or the browser's Back, brings " +
    (dropped === 1 ? "it" : "them") + " back." : "";
  const first = stepEnds[shown.steps.length - done - 1] + 1;
  show(first, false);
  newEntry(was, addressOf(frames[index]));
  $("own-undo").disabled = false;
  if (before !== shown.ops.length && !guessing) {
    play(last);
  }
}

// Pairs as a learner types them: first,second, one or several, apart by
// spaces (or ;), braces as the program prints them allowed.
function pairsOf(words) {
  const pairs = [];
  for (const item of words.split(/[\s;]+/).filter(Boolean)) {
    const m = /^\{?([^,{}]*),([^,{}]*)\}?$/.exec(item);
    if (!m) {
      return { wrong: "\u201c" + item + "\u201d is not a pair first,second" };
    }
    for (const [name, t] of [["first", m[1]], ["second", m[2]]]) {
      if (!inRange(t)) {
        return { wrong: (t === "" ? name + " is empty in \u201c" + item + "\u201d" : "\u201c" + t + "\u201d, the " +
          name + " of \u201c" + item + "\u201d, is not an int32_t") +
          ": give whole numbers from \u22122147483648 to 2147483647" };
      }
    }
    pairs.push([number(m[1]), number(m[2])]);
  }
  return pairs.length === 0 ? { wrong: "there is no pair to push: give one as first,second" } : { pairs };
}

function pushOwn() {
  const read = pairsOf($("own-pairs").value);
  if (read.wrong) {
    $("own-message").textContent = read.wrong[0].toUpperCase() + read.wrong.slice(1) + ".";
    return;
  }
  own(read.pairs.map((pair) => ({ kind: "push", pair })));
}

// The pairs of one's own as a program of their own: the queue as it stood
// at the first of them, pushed slot by slot (which keeps it the same
// vector), then each of one's own, a pop printing its top as pair_queue
// prints a line. Built and run, it prints the lines that one's pops add to
// the page's output.
function showOwnProgram() {
  const first = shown.steps.findIndex((s) => s.own);
  $("own-code").hidden = first < 0;
  if (first < 0) {
    return;
  }
  const literal = (n) => (n === -2147483648 ? "INT32_MIN" : String(n));
  const pair = (p) => "{" + literal(p[0]) + ", " + literal(p[1]) + "}";
  const lines = ["// The queue as the page had it before your first pair, then your pairs.",
    "#include <cstdint>", "#include <functional>", "#include <iostream>", "#include <queue>", "#include <utility>",
    "#include <vector>", "", "int main()", "{",
    "    using iPair = std::pair<std::int32_t, std::int32_t>;",
    "    using MinQueue = std::priority_queue<iPair, std::vector<iPair>, std::greater<iPair>>;",
    "    MinQueue " + shown.steps[first].queue + ";"];
  const q = "    " + shown.steps[first].queue;
  for (const [p] of shown.steps[first].before) {
    lines.push(q + ".push(" + pair(p) + ");");
  }
  for (const s of shown.steps.slice(first)) {
    if (s.op === "push") {
      lines.push(q + ".push(" + pair(s.pair) + "); // yours");
    } else if (s.op === "pop") {
      lines.push(q.replace(/\S.*/, "") + "std::cout << '{' << " + q.trim() + ".top().first << ',' << " + q.trim() +
        ".top().second << '}' << std::endl;");
      lines.push(q + ".pop(); // yours");
    } else {
      lines.push(q + " = MinQueue(); // yours: the queue cleared");
    }
  }
  lines.push("    return 0;", "}");
  $("own-program").textContent = lines.join("\n") + "\n";
}

// --- the controls -----------------------------------------------------------------------

const actions = {
  first: () => 0, "previous-step": () => toStep(-1), back: () => index - 1, forward: () => index + 1,
  "next-step": () => toStep(1), last: () => last,
};
for (const [id, target] of Object.entries(actions)) {
  $(id).addEventListener("click", () => {
    stop();
    show(target(), id === "forward");
  });
}
$("play").addEventListener("click", () => play());
$("speed").addEventListener("input", setSpeed);
$("guess-mode").addEventListener("click", () => {
  stop();
  setGuessing(!guessing);
  show(index, false);
});
$("open-second").addEventListener("click", () => playSecond($("program").value, $("second").value));
$("second").addEventListener("keydown", (event) => {
  if (event.key === "Enter") {
    playSecond($("program").value, $("second").value);
  }
});
$("now").addEventListener("click", () => {
  const now = String(Math.floor(Date.now() / 1000));
  $("second").value = now;
  playSecond($("program").value, now);
});
$("own-push").addEventListener("click", pushOwn);
$("own-pairs").addEventListener("keydown", (event) => {
  if (event.key === "Enter") {
    pushOwn();
  }
});
$("own-pop").addEventListener("click", () => own([{ kind: "pop" }]));
$("own-clear").addEventListener("click", () => own([{ kind: "clear" }]));
$("own-undo").addEventListener("click", () => {
  if (history.state && history.state.own) {
    history.back();
  }
});
document.addEventListener("keydown", (event) => {
  const t = event.target;
  if (event.altKey || event.ctrlKey || event.metaKey || t instanceof HTMLInputElement ||
      t instanceof HTMLSelectElement || (t instanceof Element && t.closest("[data-scrolls]"))) {
    return;
  }
  const keys = { ArrowLeft: "back", ArrowRight: "forward", PageUp: "previous-step", PageDown: "next-step",
                 Home: "first", End: "last" };
  if (event.key in keys) {
    event.preventDefault();
    keyHeld = event.repeat;
    stop();
    show(actions[keys[event.key]](), event.key === "ArrowRight");
  } else if (event.key === " " && !(t instanceof HTMLButtonElement)) {
    event.preventDefault();
    play();
  }
});
document.addEventListener("keyup", keyLetGo);
window.addEventListener("blur", keyLetGo);
// Leaving the page, its address is the frame's, however it was spent.
window.addEventListener("pagehide", () => {
  if (pendingAddress !== null && location.hash !== pendingAddress) {
    history.replaceState(history.state, "", pendingAddress);
  }
});
// An address changed by hand, or the browser's Back or Forward.
window.addEventListener("hashchange", () => {
  stop();
  $("own-note").textContent = "";
  show(fromAddress(), false);
  $("own-undo").disabled = !(history.state && history.state.own);
});
// Whether the tree, at the width it has now, is to be laid out otherwise.
function measure() {
  treeWidth = container.clientWidth;
  return shape !== null && wantLayout() !== shape.kind;
}
window.addEventListener("resize", () => {
  if (measure()) {
    build();
    show(index, false);
  }
});
const strip = $("strip");
for (let k = 0; k < SLOTS; k++) {
  const li = document.createElement("li");
  li.appendChild(Object.assign(document.createElement("span"), { className: "k", textContent: slot(k) }));
  li.appendChild(document.createElement("span"));
  strip.appendChild(li);
}
const tableBody = document.querySelector("#vector tbody");
for (let k = 0; k < SLOTS; k++) {
  const row = tableBody.insertRow();
  for (const words of [slot(k), "", ""]) {
    row.insertCell().textContent = words;
  }
  row.hidden = true;
  tableRows.push(row);
}
setSpeed();
measure();
show(fromAddress(), false);
$("own-undo").disabled = !(history.state && history.state.own);
