// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT
//
// Where the tree draws each slot, and each pair's drawing.

// --- the tree: where each slot is drawn ----------------------------------------

// Down, the top at the top, for a wide screen; across, the top at the
// left, for a narrow one. Each slot with no child takes the next column
// (recorded.layout), each parent stands over the middle of its children.
// A run with a pair too wide for those nodes is drawn as a list: a row a
// slot, each parent between its children's rows, each slot indented by
// its depth, the slots' names in a column at the left, and every node as
// wide as the widest pair, whatever its values.
const COMPACT = 7; // the most characters a pair may have in a node of the tree down or across
function geometry(kind, longest) {
  const L = recorded.layout;
  if (kind === "list") {
    // Rows for the slots that the run shown ever fills.
    const used = Math.max(1, ...shown.steps.map((s) => Math.max(s.before.length, s.after.length)));
    const rows = [];
    const walk = (k) => {
      if (k < used) {
        walk(2 * k + 1);
        rows[k] = rows.filter((r) => r !== undefined).length;
        walk(2 * k + 2);
      }
    };
    walk(0);
    // DejaVu Sans Mono's characters are 0.602 em wide: 7.83 px at 13 px.
    const size = { w: Math.ceil(longest * 7.83) + 8, h: 20, row: 24, indent: 12, label: 40, top: 14 };
    const at = (k) => ({ x: size.label + L.depth[k] * size.indent + size.w / 2, y: size.top + rows[k] * size.row });
    return { at, width: size.label + (L.levels - 1) * size.indent + size.w + 10, kind, across: true,
             height: 2 * size.top + (used - 1) * size.row, w: size.w, h: size.h, slots: used };
  }
  const across = kind === "across";
  const size = across ? { w: 60, h: 29, step: 63, row: 30, top: 12, left: 32 }
                      : { w: 66, h: 42, step: 74, row: 80, top: 42, left: 22 };
  const at = (k) => {
    const c = L.column[k] + 0.5, d = L.depth[k];
    return across ? { x: size.left + d * size.step, y: size.top + c * size.row }
                  : { x: size.left + c * size.step, y: size.top + d * size.row };
  };
  const width = across ? 2 * size.left + (L.levels - 1) * size.step : 2 * size.left + L.columns * size.step;
  // As tall as the last row's node, its badges and a held pair over it need.
  const height = across ? 2 * size.top + (L.columns - 0.5) * size.row + size.h / 2 :
    2 * size.top + (L.levels - 1) * size.row;
  return { at, width, height, w: size.w, h: size.h, across, kind, slots: SLOTS };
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
// The widest pair of the run shown, in characters.
const longest = () => Math.max(0, ...Object.values(pairOf).map((p) => text(p).length));
const wantLayout = () => (longest() > COMPACT ? "list" : treeWidth < 700 ? "across" : "down");

function build() {
  const svg = $("tree");
  svg.replaceChildren();
  shape = geometry(wantLayout(), longest());
  svg.setAttribute("viewBox", "0 0 " + shape.width + " " + shape.height);
  svg.dataset.layout = shape.kind;
  document.body.classList.toggle("wide-pairs", shape.kind === "list");
  const edges = el("g", { class: "edges" });
  const slotsLayer = el("g", { class: "slots" });
  for (let k = 0; k < shape.slots; k++) {
    const p = shape.at(k);
    if (k > 0) {
      const q = shape.at(parentOf(k));
      edges.appendChild(el("line", { class: "edge", "data-child": k, "data-parent": parentOf(k),
                                     x1: q.x, y1: q.y, x2: p.x, y2: p.y }));
    }
    const g = el("g", { class: "slot", "data-slot": k, transform: "translate(" + p.x + "," + p.y + ")" });
    g.appendChild(el("rect", { x: -shape.w / 2, y: -shape.h / 2, width: shape.w, height: shape.h, rx: 6 }));
    // A list names each row's slot in its column at the left.
    g.appendChild(shape.kind === "list" ? el("text", { class: "row-name", x: 4 - p.x, y: 4 }, slot(k)) :
      el("text", { y: 4 }, slot(k)));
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
    const list = shape.kind === "list";
    g.appendChild(el("text", { class: "pair-text", y: list ? 4 : shape.across ? 0 : 1 }, named(id)));
    if (!list) {
      g.appendChild(el("text", { class: "at", y: shape.h / 2 - 4 }, ""));
      g.appendChild(el("text", { class: "held-word", y: shape.h / 2 - 4 }, "held"));
    }
    // Each mark is drawn once, on the node's corner, clear of its pair (in
    // a list, just outside it), and shown by its opacity alone, which a move
    // changes without laying anything out again.
    const corner = list ? { left: -shape.w / 2 - 7, right: shape.w / 2 + 7, y: 5 } :
      { left: -shape.w / 2 + 1, right: shape.w / 2 - 1, y: -shape.h / 2 + 4 };
    for (const [kind, glyph] of [["held", "\u25CF"], ["compared", "?"], ["passed", "\u25C6"], ["popped", "\u25BC"]]) {
      g.appendChild(el("text", { class: "badge b-" + kind, x: corner.left, y: corner.y }, glyph));
    }
    g.appendChild(el("text", { class: "mark", x: corner.right, y: corner.y }, "\u2605"));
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

