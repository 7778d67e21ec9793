// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// Showing a frame: the tree, the strip, the words, the output and the vector.

// --- showing a frame --------------------------------------------------------------

// A node's text, set only when it changes: a move changes little, and
// what it does not change must cost no layout.
const texts = new Map();
function setText(node, words) {
  if (texts.get(node) !== words) {
    texts.set(node, words);
    // The text node kept, its words changed: a new node costs more layout.
    const t = node.firstChild;
    if (t !== null && t.nodeType === Node.TEXT_NODE && t.nextSibling === null) {
      t.data = words;
    } else {
      node.textContent = words;
    }
  }
}
// A pair's words in a cell, free to break after its comma (a <wbr>, which
// adds no character) where the cell is too narrow for the whole.
function setPair(node, words) {
  const at = words.indexOf(",");
  if (words.length <= COMPACT || at < 0) {
    setText(node, words);
  } else if (texts.get(node) !== words) {
    texts.set(node, words);
    node.replaceChildren(words.slice(0, at + 1), document.createElement("wbr"), words.slice(at + 1));
  }
}
const stripKeys = [];

let index = 0;
let timer = null;
let playUntil = null;
let lastStep = -1;
let lastPrinted = -1;
let lastNew = -1;
let lastOp = "";
// The step, and whether its words wait on a question, that the step's words tell.
let lastTold = "";
const tableRows = [];

const firstSentence = (words) => (/^.*?[.?!](?=\s|$)/.exec(words) || [words])[0];

// A line of the sketch without its comment.
const words = (line) => line.replace(/\s*\/\/.*$/gm, "").trim();

function showListing(list, lines, fill) {
  list.replaceChildren(...lines.map(([key, words]) => {
    const li = document.createElement("li");
    li.dataset.line = key;
    li.textContent = words;
    fill(li, key);
    return li;
  }));
}

function showStep(f, s) {
  const op = s.own ? "own-" + s.op : s.op;
  if (op !== lastOp) {
    lastOp = op;
    const lines = sourceLines(f).all;
    showListing($("code"), lines.map((n) => [String(n + 1), recorded.source[n].replace(/^ {4}/, "")]), () => {});
    setText($("code-caption"), s.own ? "Your own " + s.op + ": no line of src/main.cpp runs it" :
      "The lines of src/main.cpp of this step");
    const sketch = SKETCH[s.op] || [];
    showListing($("sketch"), sketch.map(([, line], i) => [String(i + 1), line]), (li, n) => {
      li.dataset.part = sketch[Number(n) - 1][0];
      li.dataset.short = sketch[Number(n) - 1][2] || words(sketch[Number(n) - 1][1]);
    });
    setText($("sketch-caption"), s.op === "push" ? "What push_heap does" :
      s.op === "pop" ? "What pop_heap and pop_back do" : s.op === "clear" ? "What a clear does" :
        "No heap algorithm runs in this step");
  }
  // The vector, before this step and now: a row for each slot the step uses.
  const before = s.before.map(([, id]) => id);
  const rows = Math.max(before.length, s.after.length, f.slots.length);
  tableRows.forEach((row, k) => {
    if (row.hidden !== (k >= rows)) {
      row.hidden = k >= rows;
    }
    setPair(row.cells[1], k < before.length ? named(before[k]) : "");
  });
}

function show(i, animate) {
  index = Math.max(0, Math.min(last, i));
  const f = frames[index];
  const s = stepOf(f);
  const svg = $("tree");
  svg.classList.toggle("still", !animate || reduced.matches);
  document.body.dataset.frame = String(index);
  document.body.dataset.step = String(f.step);
  document.body.dataset.move = String(f.move);
  const moves = stepEnds[f.step] - firstFrame(f.step);
  setText($("where"), "Step " + f.step + " of " + (shown.steps.length - 1) + " (" + s.op + "), move " +
    f.move + " of " + moves);
  // The step's words, but while the guess mode has questions of the step
  // still to ask: those wait for its end.
  let asking = false;
  for (let j = index + 1; guessing && !asking && j <= stepEnds[f.step]; j++) {
    asking = Boolean(frames[j].event && frames[j].event.kind === "compare");
  }
  const told = f.step + (asking ? "?" : "") + (shape.across ? "|" : "");
  if (told !== lastTold) {
    lastTold = told;
    setText($("step-words"), "Step " + f.step + ": " + (asking ? sayStepAsked(s) : sayStep(s)));
  }
  setText($("tree-caption").firstChild, s.queue + "'s vector as a tree");
  setText($("tree-caption").lastChild, shape.kind === "down" ? "" : shape.kind === "list" ? ", a slot a row" :
    ", on its side");
  const stepChanged = f.step !== lastStep;
  if (stepChanged) {
    lastStep = f.step;
    setText($("vector-caption"), s.queue + "'s vector, slot by slot");
    showStep(f, s);
  }

  // The pairs where the frame has them, the held one at its hole; marks
  // follow pairs, not values.
  const before = s.before.map(([, id]) => id);
  const atEnd = index === stepEnds[f.step];
  const e = f.event;
  const comparing = new Set();
  if (e && e.kind === "compare") {
    const b = frameBefore(f);
    for (const k of [e.from, e.to]) {
      comparing.add(k < 0 ? b.hand : b.slots[k]);
    }
  }
  const shownIds = new Set(f.slots.filter((id) => id !== null));
  if (f.hand !== null) {
    shownIds.add(f.hand);
  }
  for (const id of shownIds) {
    group(id);
  }
  const badge = (classes) => (classes.includes("compared") ? "compared" : classes.includes("held") ||
    classes.includes("pushed") ? "held" : classes.includes("popped") ? "popped" :
    classes.includes("passed") ? "passed" : "");
  for (const [key, g] of Object.entries(groups)) {
    const n = Number(key);
    const k = f.slots.indexOf(n);
    const held = f.hand === n;
    const classes = ["pair"];
    let place = "";
    if (k >= 0) {
      const p = shape.at(k);
      place = "translate(" + p.x + "px," + p.y + "px)";
    } else if (held && f.hole >= 0) {
      const p = shape.at(f.hole);
      // Held over its hole, clear of the hole's name (a list's is in its
      // row's name, at the left).
      place = "translate(" + p.x + "px," + (shape.kind === "list" ? p.y : Math.max(shape.h / 2 + 12,
        p.y - shape.h * 0.8)) + "px)";
    }
    if (!place) {
      classes.push("gone");
    } else {
      put(n, "place", place, (v) => { g.style.transform = v; });
    }
    if (held) {
      classes.push("held");
    } else if (s.op === "push" && n === s.id) {
      classes.push("pushed");
    } else if (s.op === "pop" && n === s.id) {
      classes.push("popped");
    } else if (f.passed.has(n)) {
      classes.push("passed");
    }
    if (e && e.kind !== "compare" && e.kind !== "print" && e.id === n) {
      classes.push("moving");
    }
    if (comparing.has(n)) {
      classes.push("compared");
    }
    put(n, "class", classes.join(" "), (v) => g.setAttribute("class", v));
    put(n, "slot", k >= 0 ? String(k) : held ? "hand" : "", (v) => { g.dataset.slot = v; });
    if (k >= 0) {
      // (A list names the slot in its row's name.)
      put(n, "at", slot(k), (v) => g.querySelector(".at") && setText(g.querySelector(".at"), v));
    }
    put(n, "badge", badge(classes), (v) => { g.dataset.badge = v; });
    const changed = atEnd && k >= 0 && before[k] !== n;
    put(n, "changed", changed ? "yes" : "no", (v) => { g.dataset.changed = v; });
  }
  const size = f.slots.length;
  if (tree.size !== size || stepChanged) {
    tree.size = size;
    for (const line of svg.querySelectorAll(".edge")) {
      line.style.display = Number(line.dataset.child) < size ? "" : "none";
    }
    for (const box of svg.querySelectorAll(".slot")) {
      box.style.display = Number(box.dataset.slot) < size ? "" : "none";
    }
  }
  const comparedEdge = e && e.kind === "compare" ? [e.from, e.to < 0 ? frameBefore(f).hole : e.to] : null;
  const edgeKey = comparedEdge ? comparedEdge.join(",") : "";
  if (tree.edge !== edgeKey) {
    tree.edge = edgeKey;
    for (const line of svg.querySelectorAll(".edge.compared")) {
      line.classList.remove("compared");
    }
    if (comparedEdge) {
      const [a, b] = comparedEdge;
      const child = Math.max(a, b);
      const join = svg.querySelector('.edge[data-child="' + child + '"]');
      if (join && Math.min(a, b) === parentOf(child)) {
        join.classList.add("compared");
      }
    }
  }
  const empty = size === 0 && f.hand === null;
  if (tree.empty !== empty) {
    tree.empty = empty;
    container.classList.toggle("empty", empty);
  }
  setText($("tree-empty"), empty ? s.queue + " is empty: its vector holds no pair." : "");
  setText($("tree-words"), empty ? "The tree is empty." :
    "Slot by slot: " + f.slots.map((id, k) => slot(k) + " " + (id === null ? "a hole" : named(id))).join(", ") +
    (f.hand === null ? "." : "; held: " + named(f.hand) + "."));

  // The strip: the vector slot by slot, with the tree's marks.
  const strip = $("strip");
  for (let k = 0; k < SLOTS; k++) {
    const li = strip.children[k];
    const id = k < size ? f.slots[k] : undefined;
    const cls = k >= size ? "" : id === null ? "hole" : drawn[id].class.replace("pair", "");
    const words = k >= size ? "" : id === null ? "hole" : named(id) + (drawn[id].changed === "yes" ? "\u2605" : "");
    const key = cls + "|" + words + "|" + (k >= size);
    if (stripKeys[k] !== key) {
      stripKeys[k] = key;
      li.hidden = k >= size;
      li.className = cls + ([0, 1, 3, 7, 15].includes(k) ? " level" : "");
      setPair(li.lastChild, words);
    }
  }

  // The words, the lines that run, the output, the vector.
  // At a step's start, before any move, what the step is: its first sentence.
  setText($("move"), f.move === 0 && !e ? "Step " + f.step + ": " + firstSentence(sayStep(s)) :
    f.move + ". " + sayMove(f));
  const lines = sourceLines(f);
  for (const li of $("code").children) {
    li.classList.toggle("runs", lines.now.includes(Number(li.dataset.line) - 1));
  }
  setText($("running-source").lastChild, lines.now.length === 0 ? (s.own ? "your own " + s.op + ", no line of main" :
    "") : lines.now.map((n) => (n + 1) + " " + recorded.source[n].replace(/\s*\/\/.*$/, "").trim()).join("\n"));
  const part = sketchPart(f);
  let sketchWords = "";
  for (const li of $("sketch").children) {
    const runs = li.dataset.part === part;
    li.classList.toggle("runs", runs);
    if (runs) {
      sketchWords = li.dataset.short;
    }
  }
  if ($("running-sketch").hidden !== !sketchWords) {
    $("running-sketch").hidden = !sketchWords;
  }
  setText($("running-sketch").lastChild, sketchWords);
  // The output: its lines so far, the one this pop printed marked.
  const out = $("output");
  const newLine = s.op === "pop" ? f.printed : 0;
  if (f.printed !== lastPrinted || newLine !== lastNew) {
    while (out.children.length > f.printed) {
      out.lastChild.remove();
    }
    for (let n = out.children.length; n < f.printed; n++) {
      const line = document.createElement("span");
      line.textContent = text(printedPairs[n]) + "\n";
      out.appendChild(line);
    }
    [...out.children].forEach((line, n) => {
      const cls = n + 1 === newLine ? "new" : "";
      if (line.className !== cls) {
        line.className = cls;
      }
    });
    if (f.printed !== lastPrinted) {
      requestAnimationFrame(() => {
        out.scrollTop = out.scrollHeight;
      });
    }
    lastPrinted = f.printed;
    lastNew = newLine;
  }
  setText($("output-caption"), shown.steps.some((t) => t.own) ? "Standard output so far, then your pops" :
    "Standard output so far");
  if (animate && e && e.kind === "print" && !reduced.matches && groups[e.id]) {
    fly(groups[e.id], $("output").lastChild);
  }
  tableRows.forEach((row, k) => {
    const td = row.cells[2];
    const now = f.slots[k];
    setPair(td, k >= size ? "" : now === null ? "hole" : named(now));
    const changedClass = atEnd && k < size && before[k] !== now ? "changed" : "";
    if (td.className !== changedClass) {
      td.className = changedClass;
    }
  });

  // The controls: never one that cannot act, and the focus kept.
  const focused = document.activeElement;
  const can = { first: index > 0, "previous-step": index > 0, back: index > 0, forward: index < last,
                "next-step": index < last, last: index < last };
  for (const [id, ok] of Object.entries(can)) {
    if ($(id).disabled !== !ok) {
      $(id).disabled = !ok;
    }
  }
  // A control that can act no more hands the focus to the words of where
  // the run is, never to one that would undo what the learner was doing.
  if (focused instanceof HTMLButtonElement && focused.disabled) {
    $("where").focus();
  }
  askIfGuessing();
  followAddress(addressOf(f));
}

// The printed pair flies from the tree to its line.
function fly(from, to) {
  if (!from || !to) {
    return;
  }
  const a = from.getBoundingClientRect();
  const b = to.getBoundingClientRect();
  const flyer = document.createElement("div");
  flyer.className = "flyer";
  flyer.textContent = to.textContent.trim();
  flyer.style.left = a.left + "px";
  flyer.style.top = a.top + "px";
  document.body.appendChild(flyer);
  requestAnimationFrame(() => {
    flyer.style.transform = "translate(" + (b.left - a.left) + "px," + (b.top - a.top) + "px)";
  });
  setTimeout(() => flyer.remove(), speed() + 100);
}

