// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// heap_oracle: what the page that plays a run must show, made apart from
// the page's own generator, for its check (page.py). It draws pair_queue's
// twenty pairs for the second, each with the pass that drew it, and keeps
// them as the standard's heap algorithms keep a priority queue's vector:
// std::push_heap after each push_back, std::pop_heap before each pop_back,
// with the queue's comparison, std::greater, of the pairs alone, each
// comparison counted. After each step it prints the vector, slot by slot,
// and how many comparisons the step made, as one line of JSON.
//
//     heap_oracle SECOND   the program's run in the second, drawn by this
//                          C runtime
//     heap_oracle ops      the steps that standard input names, a line
//                          each, on one queue: "set F S ID" puts a pair in
//                          the next slot as it stands (a queue the check
//                          starts from), and "start", "push F S ID",
//                          "copy", "pop", "clear" and "end" are the steps

#include "draws.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using iPair = std::pair<std::int32_t, std::int32_t>;
using Drawn = std::pair<iPair, int>; // a pair and the pass that drew it, from 1

// The comparisons made since the last step's line.
long& comparisons()
{
    static long made = 0;
    return made;
}

bool greater(const Drawn& a, const Drawn& b)
{
    ++comparisons();
    return std::greater<iPair>()(a.first, b.first);
}

std::string json(const std::vector<Drawn>& slots)
{
    std::string out = "[";
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const Drawn& d = slots.at(k);
        out += std::string(k == 0 ? "" : ",") + "[[" + std::to_string(d.first.first) + ',' +
               std::to_string(d.first.second) + "]," + std::to_string(d.second) + ']';
    }
    return out + ']';
}

// One step's line: its kind, what follows it, the vector and the
// comparisons it made.
void step(const std::string& op, const std::string& more, const std::vector<Drawn>& c)
{
    std::cout << R"({"op":")" << op << '"' << more << R"(,"vector":)" << json(c) << R"(,"comparisons":)"
              << comparisons() << "}\n";
    comparisons() = 0;
}

void push(std::vector<Drawn>& c, const iPair& p, int id)
{
    c.emplace_back(p, id);
    std::push_heap(c.begin(), c.end(), greater);
    const auto rest = std::find_if(c.begin(), c.end(), [id](const Drawn& d) { return d.second == id; });
    step("push", R"(,"id":)" + std::to_string(id) + R"(,"rest":)" + std::to_string(rest - c.begin()), c);
}

void pop(std::vector<Drawn>& c, int line)
{
    const int top = c.front().second;
    std::pop_heap(c.begin(), c.end(), greater);
    c.pop_back();
    step("pop", R"(,"id":)" + std::to_string(top) + R"(,"line":)" + std::to_string(line), c);
}

int ops()
{
    std::vector<Drawn> c;
    int line = 0;
    for (std::string text; std::getline(std::cin, text);) {
        std::istringstream in(text);
        std::string op;
        std::int32_t first = 0;
        std::int32_t second = 0;
        int id = 0;
        in >> op;
        if ((op == "set" || op == "push") && in >> first >> second >> id) {
            if (op == "set") {
                c.emplace_back(iPair(first, second), id);
            } else {
                push(c, iPair(first, second), id);
            }
        } else if (op == "pop" && !c.empty()) {
            pop(c, ++line);
        } else if (op == "clear") {
            c.clear();
            step(op, "", c);
        } else if (op == "start" || op == "end") {
            step(op, "", {});
        } else if (op == "copy") {
            step(op, "", c);
        } else {
            std::cerr << "heap_oracle ops: cannot take \"" << text << "\"\n";
            return 1;
        }
    }
    return std::cout.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    const std::vector<std::string> args(argv, argv + argc);
    if (args.size() == 2 && args[1] == "ops") {
        return ops();
    }
    if (args.size() != 2 || args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos) {
        std::cerr << "usage: heap_oracle SECOND, or heap_oracle ops\n";
        return 2;
    }
    std::vector<Drawn> c;
    step("start", "", c);
    int pass = 0;
    for (const iPair& drawn : pair_queue_draws::draws(static_cast<unsigned>(std::stoul(args[1])))) {
        push(c, drawn, ++pass);
    }
    step("copy", "", c);
    for (int line = 1; !c.empty(); ++line) {
        pop(c, line);
    }
    step("end", "", {});
    return std::cout ? 0 : 1;
}
