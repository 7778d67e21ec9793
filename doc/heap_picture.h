// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// What the parts of heap_picture (heap_picture.cpp) share: the program's
// pair and queue, the pairs it draws, and what each part writes.

#pragma once

#include "draws.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace heap_picture {

using iPair = std::pair<std::int32_t, std::int32_t>;
using MinQueue = std::priority_queue<iPair, std::vector<iPair>, std::greater<iPair>>;

constexpr std::size_t kPairs = 20;

// The pairs that pair_queue draws in the second, in the order it pushes
// them.
inline std::vector<iPair> draws(unsigned second) { return pair_queue_draws::draws(second); }

// The adaptor's container is protected: a derived type may read it.
template <typename Queue> struct Open : Queue {
    using Queue::Queue;
    [[nodiscard]] const auto& slots() const { return this->c; }
    void reserve(std::size_t n) { this->c.reserve(n); }
};
using Heap = Open<MinQueue>;

inline std::string text(const iPair& p) { return '{' + std::to_string(p.first) + ',' + std::to_string(p.second) + '}'; }

// The heap once its twenty pairs are in, as a Graphviz graph (heap_graph.cpp).
void write_graph(const std::vector<iPair>& slots);

// The page that plays the run of the second (heap_page.cpp): the README's,
// which says so, or a run of one's own.
void write_page(unsigned second, bool readme);

// The moves that the real queue makes for the commands of standard input
// (heap_recorder.cpp).
int record();

} // namespace heap_picture
