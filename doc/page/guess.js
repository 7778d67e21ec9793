// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// The guess mode: a question before each comparison, and its verdict.

// --- the guess mode ---------------------------------------------------------------

let guessing = false;
let asked = -1;
// Right answers of those given, for the run shown.
let score = { right: 0, asked: 0 };

// While a question waits, nothing on the page gives its answer away: the
// step's words, which tell where its pair rests and which child rose, wait
// for the step's end.
const waiting = () => guessing && !$("guess").hidden;

function setGuessing(on) {
  guessing = on;
  $("guess-mode").setAttribute("aria-pressed", String(guessing));
  setText($("verdict"), "");
  $("score").hidden = !guessing;
  asked = -1;
}

function showScore() {
  setText($("score"), "Right: " + score.right + " of " + score.asked + (score.asked === 1 ? " answer" : " answers") +
    " in this run.");
}

// The words of a comparison's two answers, and the right one's key: which
// child of the hole rises, or whether the held pair's parent moves down.
function answersOf(f, e) {
  const value = (k) => (k < 0 ? named(f.hand) : named(f.slots[k]));
  if (e.to < 0) {
    return { question: "Guess: the held pair " + named(f.hand) + " waits in " + slot(f.hole) + ". Does its parent " +
      slot(e.from) + " " + value(e.from) + " move down?",
    answers: [["down", "Yes, " + slot(e.from) + " moves down"], ["rest", "No, it rests in " + slot(f.hole)]],
    right: e.greater ? "down" : "rest" };
  }
  const [first, second] = childWords();
  return { question: "Guess: which child of the hole in " + slot(f.hole) + " rises into it?",
    answers: [["left", "The " + first + ", " + slot(e.to) + " " + value(e.to)],
              ["right", "The " + second + ", " + slot(e.from) + " " + value(e.from)]],
    right: e.greater ? "left" : "right" };
}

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
  if (asked === index) {
    return;
  }
  asked = index;
  const q = answersOf(frames[index], next.event);
  // The last verdict goes with the question it answered.
  setText($("verdict"), "");
  $("question").textContent = q.question;
  $("answers").replaceChildren(...q.answers.map(([key, words]) => {
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.answer = key;
    b.textContent = words;
    b.addEventListener("click", () => answer(key));
    return b;
  }));
  panel.hidden = false;
  showScore();
}

function answer(key) {
  const next = frames[index + 1];
  const right = answersOf(frames[index], next.event).right;
  score.asked += 1;
  score.right += key === right ? 1 : 0;
  const hadFocus = document.activeElement && document.activeElement.closest("#answers");
  show(next.i, true);
  const verdict = $("verdict");
  verdict.className = key === right ? "right" : "wrong";
  setText(verdict, (key === right ? "Right: the library agrees. " : "Not so: the library does otherwise. ") +
    sayCompare(next));
  showScore();
  if (hadFocus) {
    const target = !$("guess").hidden ? $("answers").querySelector("button") : $("forward").disabled ? $("where") :
      $("forward");
    target.focus();
  }
}
