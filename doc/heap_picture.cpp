// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// heap_picture: the heap that pair_queue's priority queue holds once its
// twenty pairs are in, for the second of the README's sample run, as a
// Graphviz graph (doc/heap.svg is drawn from it).
//
// It draws what pair_queue draws: it seeds the C runtime's generator with
// that second and pushes twenty pairs, the first draw of a pass making
// `second`, into the same std::priority_queue. The queue keeps a binary
// heap in its vector, which the standard names `c`: the children of slot k
// are in slots 2k+1 and 2k+2, and no pair is greater than those below it.
// Each node shows its pair, its slot, and its place in the output, found by
// following every slot through the twenty pops; beside the tree, the
// vector in slot order.
//
//     heap_picture dot      the graph, for dot
//     heap_picture lines    the twenty lines pair_queue prints, in order

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using iPair = std::pair<std::int32_t, std::int32_t>;
using MinQueue = std::priority_queue<iPair, std::vector<iPair>, std::greater<iPair>>;

// The README's sample run: 22 December 2025, 05:07:00 UTC.
constexpr unsigned kSecond = 1766380020;

// The adaptor's container is protected: a derived type may read it.
struct Heap : MinQueue {
    [[nodiscard]] const std::vector<iPair>& slots() const { return c; }
};

std::string text(const iPair& p) { return '{' + std::to_string(p.first) + ',' + std::to_string(p.second) + '}'; }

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
    using Tracked = std::pair<iPair, std::size_t>;
    std::vector<Tracked> heap;
    heap.reserve(slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k) {
        heap.emplace_back(slots.at(k), k);
    }
    const auto greater = [](const Tracked& a, const Tracked& b) { return std::greater<iPair>()(a.first, b.first); };
    std::vector<int> place(slots.size());
    for (int out = 1; !heap.empty(); ++out) {
        std::pop_heap(heap.begin(), heap.end(), greater);
        place.at(heap.back().second) = out;
        heap.pop_back();
    }
    return place;
}

void write_graph(const std::vector<iPair>& slots)
{
    const std::vector<int> place = places(slots);
    std::cout
        << "digraph \"The heap of std::priority_queue after twenty pushes\" {\n"
           "  graph [fontname=\"DejaVu Sans\", fontsize=13, bgcolor=\"#ffffff\", fontcolor=\"#1a1a1a\", pad=0.25,"
           " nodesep=0.08, ranksep=0.35, pack=36, packmode=\"array_t2\", labelloc=t,"
           " label=<std::priority_queue&lt;iPair, std::vector&lt;iPair&gt;, std::greater&lt;iPair&gt;&gt;"
           " after its twenty pushes<br/> >];\n"
           "  node [fontname=\"DejaVu Sans\", fontsize=13, shape=box, style=\"rounded,filled\", margin=\"0.05,0.03\","
           " fillcolor=\"#e8eef8\", color=\"#34495e\", fontcolor=\"#1a1a1a\"];\n"
           "  edge [fontname=\"DejaVu Sans\", color=\"#5d6d7e\", arrowhead=none];\n";
    for (std::size_t k = 0; k < slots.size(); ++k) {
        std::cout << "  " << node(slots, k) << " [label=<<b>" << text(slots.at(k)) << "</b><br/>c[" << k
                  << "] &middot; #" << place.at(k) << ">];\n";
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
                  << "</td></tr>\n";
    }
    // A graph of its own, laid out apart and set beside the tree.
    std::cout << "    </table>>];\n"
                 "}\n";
}

} // namespace

int main(int argc, char** argv)
{
    // The one argument: what to write.
    const std::string_view what = argc == 2 ? argv[1] : ""; // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    if (what != "dot" && what != "lines") {
        std::cerr << "usage: heap_picture dot|lines\n";
        return 2;
    }
    std::srand(kSecond);
    Heap heap;
    for (int i = 0; i < 20; ++i) {
        const std::int32_t second = (std::rand() % 50) + 50;
        const std::int32_t first = std::rand() % 50;
        heap.push(std::make_pair(first, second));
    }
    if (what == "dot") {
        write_graph(heap.slots());
    } else {
        for (Heap out = heap; !out.empty(); out.pop()) {
            std::cout << text(out.top()) << '\n';
        }
    }
    return std::cout ? 0 : 1;
}
