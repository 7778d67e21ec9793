// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// Where the tree draws each slot, and each pair's drawing.

// --- the tree: where each slot is drawn ----------------------------------------

// Down, the top at the top, for a wide screen; across, the top at the
// left, for a narrow one. Each slot with no child takes the next column
// (recorded.layout), each parent stands over the middle of its children.
function geometry(across) {
  const L = recorded.layout;
  const size = across ? { w: 60, h: 30, step: 63, row: 32, top: 18, left: 32 }
                      : { w: 66, h: 42, step: 74, row: 80, top: 42, left: 22 };
  const at = (k) => {
    const c = L.column[k] + 0.5, d = L.depth[k];
    return across ? { x: size.left + d * size.step, y: size.top + c * size.row }
                  : { x: size.left + c * size.step, y: size.top + d * size.row };
  };
  const width = across ? 2 * size.left + (L.levels - 1) * size.step : 2 * size.left + L.columns * size.step;
  const height = across ? 2 * size.top + (L.columns - 1) * size.row + 4 : 2 * size.top + (L.levels - 1) * size.row;
  return { at, width, height, w: size.w, h: size.h, across };
}

function el(name, attributes, content) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    e.setAttribute(key, value);
  }
  if (content !== undefined) {
    e.appendChild(document.createTextNode(content));
  }
  return e;
}

let shape = null;
let groups = {};
let drawn = {}; // what each pair's group shows now, so that a move changes only what it must
let tree = {}; // what the tree shows besides: its size, the edge compared, whether it is empty
let treeWidth = 0;
const container = document.querySelector(".tree");
const wantAcross = () => treeWidth < 700;

function build() {
  const svg = $("tree");
  svg.replaceChildren();
  shape = geometry(wantAcross());
  svg.setAttribute("viewBox", "0 0 " + shape.width + " " + shape.height);
  svg.dataset.layout = shape.across ? "across" : "down";
  const edges = el("g", { class: "edges" });
  const slotsLayer = el("g", { class: "slots" });
  for (let k = 0; k < SLOTS; k++) {
    const p = shape.at(k);
    if (k > 0) {
      const q = shape.at(parentOf(k));
      edges.appendChild(el("line", { class: "edge", "data-child": k, "data-parent": parentOf(k),
                                     x1: q.x, y1: q.y, x2: p.x, y2: p.y }));
    }
    const g = el("g", { class: "slot", "data-slot": k, transform: "translate(" + p.x + "," + p.y + ")" });
    g.appendChild(el("rect", { x: -shape.w / 2, y: -shape.h / 2, width: shape.w, height: shape.h, rx: 6 }));
    g.appendChild(el("text", { y: 4 }, slot(k)));
    slotsLayer.appendChild(g);
  }
  svg.append(edges, slotsLayer);
  groups = {};
  drawn = {};
  tree = {};
}

function group(id) {
  if (!groups[id]) {
    const g = el("g", { class: "pair gone", "data-id": id });
    g.appendChild(el("rect", { x: -shape.w / 2, y: -shape.h / 2, width: shape.w, height: shape.h, rx: 6 }));
    g.appendChild(el("text", { class: "pair-text", y: shape.across ? 0 : 1 }, named(id)));
    g.appendChild(el("text", { class: "at", y: shape.h / 2 - 4 }, ""));
    g.appendChild(el("text", { class: "held-word", y: shape.h / 2 - 4 }, "held"));
    // Each mark is drawn once and shown by its opacity alone, which a move
    // changes without laying anything out again.
    for (const [kind, glyph] of [["held", "\u25CF"], ["compared", "?"], ["passed", "\u25C6"], ["popped", "\u25BC"]]) {
      g.appendChild(el("text", { class: "badge b-" + kind, x: -shape.w / 2 + 7, y: -shape.h / 2 + 12 }, glyph));
    }
    g.appendChild(el("text", { class: "mark", x: shape.w / 2 - 8, y: -shape.h / 2 + 12 }, "\u2605"));
    $("tree").appendChild(g);
    groups[id] = g;
    drawn[id] = {};
  }
  return groups[id];
}

// Sets a property of a pair's drawing only when it changes.
function put(id, key, value, apply) {
  if (drawn[id][key] !== value) {
    drawn[id][key] = value;
    apply(value);
  }
}

