// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// heap_picture: the heap that pair_queue's priority queue holds once its
// twenty pairs are in, for a run in a given second, as a Graphviz graph
// (doc/heap.svg is drawn from it, for the second of the README's sample).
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
//     heap_picture dot SECOND      the graph, for dot
//     heap_picture lines SECOND    the twenty lines pair_queue prints, in order
//     heap_picture steps SECOND    the run step by step, as JSON lines, for the
//                                  page that plays it (doc/queue.html)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using iPair = std::pair<std::int32_t, std::int32_t>;
using MinQueue = std::priority_queue<iPair, std::vector<iPair>, std::greater<iPair>>;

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

// A pair as JSON: [first, second].
std::string json(const iPair& p) { return '[' + std::to_string(p.first) + ',' + std::to_string(p.second) + ']'; }

std::string json(const std::vector<iPair>& slots)
{
    std::string out = "[";
    for (std::size_t k = 0; k < slots.size(); ++k) {
        out += (k == 0 ? "" : ",") + json(slots.at(k));
    }
    return out + ']';
}

// The slots whose pair differs between two states of the vector, with
// every slot that one has and the other not.
std::vector<std::size_t> changed(const std::vector<iPair>& before, const std::vector<iPair>& after)
{
    std::vector<std::size_t> slots;
    for (std::size_t k = 0; k < std::max(before.size(), after.size()); ++k) {
        if (k >= before.size() || k >= after.size() || before.at(k) != after.at(k)) {
            slots.push_back(k);
        }
    }
    return slots;
}

std::string json(const std::vector<std::size_t>& slots)
{
    std::string out = "[";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        out += (i == 0 ? "" : ",") + std::to_string(slots.at(i));
    }
    return out + ']';
}

// The run step by step, one JSON object a line, each read off the real
// queue's vector after the operation: the twenty pushes into pq, the copy
// cpq, and the twenty pops of cpq, each with the slots it changed. A
// pushed pair rests in the first slot the push changed (a push moves
// parents down along the path from the new last slot); a popped pair is
// printed as the next line, and the pair then at the top took its place.
void write_steps(unsigned seed)
{
    std::srand(seed);
    Heap pq;
    std::cout << R"({"step":0,"op":"start","c":[],"changed":[],"printed":0})" << '\n';
    int step = 0;
    for (int i = 0; i < 20; ++i) {
        const std::int32_t second = (std::rand() % 50) + 50;
        const std::int32_t first = std::rand() % 50;
        const std::vector<iPair> before = pq.slots();
        const iPair ip = std::make_pair(first, second);
        pq.push(ip);
        const std::vector<std::size_t> moved = changed(before, pq.slots());
        std::cout << R"({"step":)" << ++step << R"(,"op":"push","pair":)" << json(ip) << R"(,"rest":)" << moved.front()
                  << R"(,"c":)" << json(pq.slots()) << R"(,"changed":)" << json(moved) << R"(,"printed":0})" << '\n';
    }
    Heap cpq = pq;
    std::cout << R"({"step":)" << ++step << R"(,"op":"copy","c":)" << json(cpq.slots())
              << R"(,"changed":[],"printed":0})" << '\n';
    for (int line = 1; !cpq.empty(); ++line) {
        const std::vector<iPair> before = cpq.slots();
        const iPair top = cpq.top();
        cpq.pop();
        std::cout << R"({"step":)" << ++step << R"(,"op":"pop","pair":)" << json(top) << R"(,"line":)" << line;
        if (!cpq.empty()) {
            std::cout << R"(,"top":)" << json(cpq.top());
        }
        std::cout << R"(,"c":)" << json(cpq.slots()) << R"(,"changed":)" << json(changed(before, cpq.slots()))
                  << R"(,"printed":)" << line << "}\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    // What to write, and the second of the run.
    const std::vector<std::string_view> args(argv,
                                             argv + argc); // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    const bool known = args.size() == 3 && (args[1] == "dot" || args[1] == "lines" || args[1] == "steps") &&
                       !args[2].empty() && args[2].size() <= 10 &&
                       std::all_of(args[2].begin(), args[2].end(), [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long long given = known ? std::stoull(std::string(args[2])) : 0;
    if (!known || given > std::numeric_limits<unsigned>::max()) {
        std::cerr << "usage: heap_picture dot|lines|steps SECOND\n";
        return 2;
    }
    const auto seed = static_cast<unsigned>(given);
    const std::string_view what = args[1];
    if (what == "steps") {
        write_steps(seed);
        return std::cout ? 0 : 1;
    }
    std::srand(seed);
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
