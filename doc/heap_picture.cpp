// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// heap_picture: pair_queue's priority queue at work, for a run in a given
// second: the heap it holds once its twenty pairs are in, as a Graphviz
// graph (doc/heap.svg is drawn from it), and the page that plays the run
// move by move (doc/queue.html), both for the second of the README's
// sample.
//
// It does what pair_queue does: it seeds the C runtime's generator with
// the second and pushes twenty pairs, the first draw of a pass making
// `second`, into a std::priority_queue ordered by std::greater. The queue
// keeps a binary heap in its vector, which the standard names `c`: the
// children of slot k are in slots 2k+1 and 2k+2, and no pair is greater
// than those below it.
//
// The page's moves are the library's own: its pairs are of a type that
// compares as iPair does and notes each time the library writes one into a
// slot of the queue's vector, or takes one out of it; its comparison counts
// itself. Beside that queue runs a plain one of iPair, as pair_queue has
// it, and after every step the two vectors must hold the same pairs.
//
//     heap_picture dot SECOND      the graph, for dot
//     heap_picture lines SECOND    the twenty lines pair_queue prints, in order
//     heap_picture page SECOND     the page that plays the run; with
//                  [--readme]      --readme, the README's, which it says
//     heap_picture record          the moves of the runs and the pushes and
//                                  pops that standard input asks for, a line
//                                  each, for the page's engine to be held to
//
// A file a part: heap_graph.cpp the graph, heap_recorder.cpp the recorder
// and its moves, heap_page.cpp the page; heap_picture.h and
// heap_recorder.h what they share.

#include "heap_picture.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

using heap_picture::draws;
using heap_picture::Heap;
using heap_picture::iPair;
using heap_picture::record;
using heap_picture::text;
using heap_picture::write_graph;
using heap_picture::write_page;

int main(int argc, char** argv)
{
    // What to write, and the second of the run.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    const std::vector<std::string_view> args(argv, argv + argc);
    if (args.size() == 2 && args[1] == "record") {
        return record();
    }
    const bool readme = args.size() == 4 && args[1] == "page" && args[3] == "--readme";
    const bool known = (args.size() == 3 || readme) && (args[1] == "dot" || args[1] == "lines" || args[1] == "page") &&
                       !args[2].empty() && args[2].size() <= 10 &&
                       std::all_of(args[2].begin(), args[2].end(), [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long long given = known ? std::stoull(std::string(args[2])) : 0;
    if (!known || given > std::numeric_limits<unsigned>::max()) {
        std::cerr << "usage: heap_picture dot|lines SECOND, heap_picture page SECOND [--readme], or heap_picture "
                     "record\n";
        return 2;
    }
    const auto seed = static_cast<unsigned>(given);
    if (args[1] == "page") {
        write_page(seed, readme);
        return std::cout ? 0 : 1;
    }
    Heap heap;
    for (const iPair& ip : draws(seed)) {
        heap.push(ip);
    }
    if (args[1] == "dot") {
        write_graph(heap.slots());
    } else {
        for (Heap out = heap; !out.empty(); out.pop()) {
            std::cout << text(out.top()) << '\n';
        }
    }
    return std::cout ? 0 : 1;
}
