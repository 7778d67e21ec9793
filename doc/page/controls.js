// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// The forms and the controls, and the page's start: the last of the parts.

// --- the forms ---------------------------------------------------------------------------

function playSecond(program, words) {
  const t = words.trim();
  if (!/^\d{1,16}$/.test(t)) {
    $("second-message").textContent = "\u201c" + t + "\u201d is not a second: give a whole number of seconds " +
      "since 1970, such as " + recorded.second + ", or press Now.";
    return;
  }
  $("second-message").textContent = "";
  stop();
  open(program, engine.seedOf(Number(t)), null, []);
  show(0, false);
}

function own(op) {
  stop();
  const f = frames[index];
  const keepSteps = f.step + 1;
  const ownBefore = shown.steps.slice(0, keepSteps).filter((s) => s.own).length;
  const base = shown.keep;
  const ops = shown.ops.slice(0, ownBefore);
  const message = $("own-message");
  if (!fits(op, shown.steps[keepSteps - 1].after.length)) {
    message.textContent = op.kind === "push" ?
      "The queue holds " + SLOTS + " pairs, as many as the page can draw: pop one first." :
      "The queue is empty: there is no top to pop. Push a pair first.";
    return;
  }
  message.textContent = "";
  const keep = ownBefore === 0 ? Math.min(keepSteps, base) : base;
  open(shown.program, shown.second, keep, ops.concat([op]));
  const first = stepEnds[shown.steps.length - 2] + 1;
  show(first, false);
  if (shown.steps[shown.steps.length - 1].moves.length > 0 && !guessing) {
    play(last);
  }
}

function pushOwn() {
  const a = $("own-first").value.trim();
  const b = $("own-second").value.trim();
  if (!inRange(a) || !inRange(b)) {
    const bad = !inRange(a) ? ["first", a] : ["second", b];
    $("own-message").textContent = (bad[1] === "" ? bad[0] + " is empty" : "\u201c" + bad[1] + "\u201d is not an " +
      "int32_t, for " + bad[0]) + ": give whole numbers from \u22122147483648 to 2147483647.";
    return;
  }
  own({ kind: "push", pair: [Number(a), Number(b)] });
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
  guessing = !guessing;
  $("guess-mode").setAttribute("aria-pressed", String(guessing));
  $("verdict").textContent = "";
  asked = -1;
  stop();
  askIfGuessing();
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
for (const id of ["own-first", "own-second"]) {
  $(id).addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      pushOwn();
    }
  });
}
$("own-pop").addEventListener("click", () => own({ kind: "pop" }));
$("own-clear").addEventListener("click", () => own({ kind: "clear" }));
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
    history.replaceState(null, "", pendingAddress);
  }
});
window.addEventListener("hashchange", () => show(fromAddress(), false));
// Whether the tree, at the width it has now, is to be laid out the other way.
function measure() {
  treeWidth = container.clientWidth;
  return shape !== null && wantAcross() !== shape.across;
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
