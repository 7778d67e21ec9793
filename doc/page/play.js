// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// Moving about: Play, its speed, and a step at a time.

// --- moving about ---------------------------------------------------------------------

const speeds = [1400, 900, 550, 300, 120];
const speed = () => speeds[Number($("speed").value) - 1];
function setSpeed() {
  document.documentElement.style.setProperty("--speed", Math.round(speed() * 0.8) + "ms");
  $("speed").setAttribute("aria-valuetext", speed() + " ms a move");
  $("speed").title = speed() + " ms a move";
}

function stop() {
  if (timer !== null) {
    clearTimeout(timer);
    timer = null;
    $("move").setAttribute("aria-live", "polite");
    $("status").textContent = "Paused at step " + frames[index].step + ", move " + frames[index].move + ".";
  }
  playUntil = null;
  setText($("play"), "Play");
}

function tick() {
  timer = null;
  show(index + 1, true);
  const end = playUntil === null ? last : playUntil;
  const waiting = guessing && !$("guess").hidden;
  if (index < end && !waiting) {
    timer = setTimeout(tick, speed());
  } else {
    stop();
  }
}

function play(until) {
  if (timer !== null) {
    stop();
    return;
  }
  if (index === last) {
    show(0, false);
  }
  playUntil = until === undefined ? null : until;
  setText($("play"), "Pause");
  // While it plays, the words change faster than speech: they are said
  // again once it pauses.
  $("move").setAttribute("aria-live", "off");
  $("status").textContent = "Playing.";
  timer = setTimeout(tick, speed());
}

function toStep(direction) {
  const f = frames[index];
  if (direction > 0) {
    return index === stepEnds[f.step] ? stepEnds[Math.min(f.step + 1, shown.steps.length - 1)] : stepEnds[f.step];
  }
  return f.step === 0 ? 0 : stepEnds[f.step - 1];
}

