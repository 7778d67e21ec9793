// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// The guess mode: a question before each comparison, and its verdict.

// --- the guess mode ---------------------------------------------------------------

let guessing = false;
let asked = -1;

// Before a comparison, the page asks what the library will do.
function askIfGuessing() {
  const next = frames[index + 1];
  const panel = $("guess");
  if (!guessing || !next || !next.event || next.event.kind !== "compare") {
    if (!panel.hidden) {
      panel.hidden = true;
    }
    asked = -1;
    return;
  }
  const f = frames[index];
  const e = next.event;
  const value = (k) => (k < 0 ? named(f.hand) : named(f.slots[k]));
  let question;
  let answers;
  if (e.to < 0) {
    question = "Guess: the held pair " + named(f.hand) + " waits in " + slot(f.hole) + ". Does its parent " +
      slot(e.from) + " " + value(e.from) + " move down?";
    answers = [["down", "Yes, " + slot(e.from) + " moves down"], ["rest", "No, it rests in " + slot(f.hole)]];
  } else {
    question = "Guess: which child of the hole in " + slot(f.hole) + " rises into it?";
    answers = [["left", "The left, " + slot(e.to) + " " + value(e.to)],
               ["right", "The right, " + slot(e.from) + " " + value(e.from)]];
  }
  if (asked === index) {
    return;
  }
  asked = index;
  $("question").textContent = question;
  $("answers").replaceChildren(...answers.map(([key, words]) => {
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.answer = key;
    b.textContent = words;
    b.addEventListener("click", () => answer(key));
    return b;
  }));
  panel.hidden = false;
}

function answer(key) {
  const next = frames[index + 1];
  const e = next.event;
  const right = e.to < 0 ? (e.greater ? "down" : "rest") : e.greater ? "left" : "right";
  const verdict = $("verdict");
  verdict.className = key === right ? "right" : "wrong";
  const why = sayCompare(next);
  verdict.textContent = (key === right ? "Right: the library agrees. " : "Not so: the library does otherwise. ") + why;
  const hadFocus = document.activeElement && document.activeElement.closest("#answers");
  show(next.i, true);
  if (hadFocus) {
    const target = !$("guess").hidden ? $("answers").querySelector("button") :
      $("forward").disabled ? $("back") : $("forward");
    target.focus();
  }
}

