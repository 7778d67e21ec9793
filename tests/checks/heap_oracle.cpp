// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// heap_oracle: what the page that plays a run must show, made apart from
// the page's own generator, for its check (page.py). It draws pair_queue's
// twenty pairs for the second, each with the pass that drew it, and keeps
// them as the standard's heap algorithms keep a priority queue's vector:
// std::push_heap after each push_back, std::pop_heap before each pop_back,
// with the queue's comparison, std::greater, of the pairs alone. After each
// step it prints the vector, slot by slot, as one line of JSON.
//
//     heap_oracle SECOND

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using iPair = std::pair<std::int32_t, std::int32_t>;
using Drawn = std::pair<iPair, int>; // a pair and the pass that drew it, from 1

bool greater(const Drawn& a, const Drawn& b) { return std::greater<iPair>()(a.first, b.first); }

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

} // namespace

int main(int argc, char** argv)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    const std::vector<std::string> args(argv, argv + argc);
    if (args.size() != 2 || args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos) {
        std::cerr << "usage: heap_oracle SECOND\n";
        return 2;
    }
    std::srand(static_cast<unsigned>(std::stoul(args[1])));
    std::vector<Drawn> c;
    std::cout << R"({"op":"start","vector":[]})" << '\n';
    for (int pass = 1; pass <= 20; ++pass) {
        const std::int32_t second = (std::rand() % 50) + 50;
        const std::int32_t first = std::rand() % 50;
        c.emplace_back(iPair(first, second), pass);
        std::push_heap(c.begin(), c.end(), greater);
        const auto rest = std::find_if(c.begin(), c.end(), [pass](const Drawn& d) { return d.second == pass; });
        std::cout << R"({"op":"push","id":)" << pass << R"(,"rest":)" << rest - c.begin() << R"(,"vector":)" << json(c)
                  << "}\n";
    }
    std::cout << R"({"op":"copy","vector":)" << json(c) << "}\n";
    for (int line = 1; !c.empty(); ++line) {
        const int top = c.front().second;
        std::pop_heap(c.begin(), c.end(), greater);
        c.pop_back();
        std::cout << R"({"op":"pop","id":)" << top << R"(,"line":)" << line << R"(,"vector":)" << json(c) << "}\n";
    }
    std::cout << R"({"op":"end","vector":[]})" << '\n';
    return std::cout ? 0 : 1;
}
