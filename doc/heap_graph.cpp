// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The heap once its twenty pairs are in, as a Graphviz graph, from which
// doc/heap.svg is drawn.

#include "heap_picture.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace heap_picture {
namespace {

// A node's name, which is also its title in the SVG: its pair and its slot.
std::string node(const std::vector<iPair>& slots, std::size_t k)
{
    return '"' + text(slots.at(k)) + " in c[" + std::to_string(k) + "]\"";
}

// Where each slot's pair comes out, from 1 to 20: the pops of the queue,
// made on (pair, slot) with the queue's own comparison of the pairs alone,
// move them as the queue's pops do. Equal pairs cannot be told apart by
// value; their slots can.
std::vector<int> places(const std::vector<iPair>& slots)
{
    using Slotted = std::pair<iPair, std::size_t>;
    std::vector<Slotted> heap;
    heap.reserve(slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k) {
        heap.emplace_back(slots.at(k), k);
    }
    const auto greater = [](const Slotted& a, const Slotted& b) { return std::greater<iPair>()(a.first, b.first); };
    std::vector<int> place(slots.size());
    for (int out = 1; !heap.empty(); ++out) {
        std::pop_heap(heap.begin(), heap.end(), greater);
        place.at(heap.back().second) = out;
        heap.pop_back();
    }
    return place;
}

} // namespace

void write_graph(const std::vector<iPair>& slots)
{
    const std::vector<int> place = places(slots);
    std::cout
        << "digraph \"The heap of std::priority_queue after twenty pushes\" {\n"
           "  graph [fontname=\"DejaVu Sans\", fontsize=13, bgcolor=\"#ffffff\", fontcolor=\"#1a1a1a\", pad=0.25,"
           " nodesep=0.08, ranksep=0.35, pack=36, packmode=\"array_t2\", labelloc=t,"
           " label=<std::priority_queue&lt;iPair, std::vector&lt;iPair&gt;, std::greater&lt;iPair&gt;&gt;"
           " after its twenty pushes, just before the copy<br/>"
           "* and a double border: printed at another place than its slot's order<br/> >];\n"
           "  node [fontname=\"DejaVu Sans\", fontsize=13, shape=box, style=\"rounded,filled\", margin=\"0.05,0.03\","
           " fillcolor=\"#e8eef8\", color=\"#34495e\", fontcolor=\"#1a1a1a\"];\n"
           "  edge [fontname=\"DejaVu Sans\", color=\"#5d6d7e\", arrowhead=none];\n";
    // A slot printed at another place than its order among the slots is
    // marked, by its text and its border, so that the vector is not taken
    // for sorted where it is not.
    const auto out_of_order = [&place](std::size_t k) { return place.at(k) != static_cast<int>(k) + 1; };
    for (std::size_t k = 0; k < slots.size(); ++k) {
        std::cout << "  " << node(slots, k) << " [label=<<b>" << text(slots.at(k)) << "</b><br/>c[" << k
                  << "] &middot; #" << place.at(k) << (out_of_order(k) ? "*" : "") << ">"
                  << (out_of_order(k) ? ", peripheries=2" : "") << "];\n";
    }
    for (std::size_t k = 1; k < slots.size(); ++k) {
        std::cout << "  " << node(slots, (k - 1) / 2) << " -> " << node(slots, k) << ";\n";
    }
    // The vector itself, slot by slot, beside the tree.
    std::cout << "  \"the vector c, slot by slot\" [shape=plain, style=\"\", label=<\n"
                 "    <table border=\"0\" cellborder=\"1\" cellspacing=\"0\" cellpadding=\"3\" color=\"#34495e\">\n"
                 "      <tr><td bgcolor=\"#d5dde8\"><b>slot</b></td><td bgcolor=\"#d5dde8\"><b>pair</b></td>"
                 "<td bgcolor=\"#d5dde8\"><b>#</b></td></tr>\n";
    for (std::size_t k = 0; k < slots.size(); ++k) {
        std::cout << "      <tr><td>c[" << k << "]</td><td>" << text(slots.at(k)) << "</td><td>" << place.at(k)
                  << (out_of_order(k) ? "*" : "") << "</td></tr>\n";
    }
    // A graph of its own, laid out apart and set beside the tree.
    std::cout << "    </table>>];\n"
                 "}\n";
}

} // namespace heap_picture
