// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The recorder's notes, and the moves it reads off the real queue for the
// page's engine to be held to (heap_picture record).

#include "heap_recorder.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace heap_picture {
namespace {

// A push or a pop as one line: its name, how many comparisons it made,
// then each move as kind:from:to:id, a comparison with :1 when the first
// pair was greater and :0 when not.
void write_moves(std::string_view op, Recorder& recorder)
{
    std::string out(op);
    out += ' ' + std::to_string(recorder.take_comparisons());
    for (const Event& e : recorder.take_events()) {
        out += ' ' + std::string(e.kind) + ':' + std::to_string(e.from) + ':' + std::to_string(e.to) + ':' +
               std::to_string(e.id);
        if (e.kind == "compare") {
            out += e.greater ? ":1" : ":0";
        }
    }
    std::cout << out << '\n';
}

} // namespace

int Recorder::where(const Noted* at) const
{
    for (std::size_t k = 0; base_ != nullptr && k < kPairs; ++k) {
        if (std::next(base_, static_cast<std::ptrdiff_t>(k)) == at) {
            return static_cast<int>(k);
        }
    }
    return kHand;
}

void Recorder::note(std::string_view kind, const Noted* to, const Noted* from, int id)
{
    if (!watching_) {
        return;
    }
    const int dst = where(to);
    const int src = from == nullptr ? kHand : where(from);
    if (kind == "drop") {
        // Only a slot's pair leaves the vector; the hand's goes unseen.
        if (dst != kHand) {
            events_.push_back({kind, dst, kHand, id});
        }
        return;
    }
    if (kind == "construct") {
        // Into the hand from a slot, the library takes the pair out; into a
        // slot from outside, push_back makes it enter; from hand to hand it
        // only passes the value on.
        if (dst == kHand && src == kHand) {
            return;
        }
        kind = dst == kHand ? "take" : "enter";
    } else {
        kind = src == kHand ? "put" : "move";
    }
    events_.push_back({kind, src, dst, id});
}

// Reads commands from standard input, a line each, and writes the moves
// that the real queue makes for them:
//     run SECOND        the program's run in the second: twenty pushes into
//                       pq, drawn by this C runtime, then twenty pops of its
//                       copy, as pair_queue makes them
//     push F S ID       push the pair {F,S}, known as ID, into the queue of
//                       the commands below, which holds at most twenty
//     pop               pop that queue's top
//     clear             empty that queue
// A command it cannot take fails it, saying which.
int record()
{
    Recorder recorder;
    const auto fresh = [&recorder] {
        WatchedQueue q(CountedGreater{&recorder});
        q.reserve(kPairs);
        return q;
    };
    WatchedQueue own = fresh();
    const auto watched = [&recorder](const WatchedQueue& q, std::string_view op, auto&& change) {
        recorder.watch(q.slots().data());
        change();
        recorder.stop();
        write_moves(op, recorder);
    };
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::int64_t first = 0;
        std::int64_t second = 0;
        int id = 0;
        if (command == "run" && in >> second && second >= 0 && second <= std::numeric_limits<unsigned>::max()) {
            WatchedQueue pq = fresh();
            int pass = 0;
            for (const iPair& ip : draws(static_cast<unsigned>(second))) {
                const Noted drawn(ip, ++pass, &recorder);
                watched(pq, "push", [&] { pq.push(drawn); });
            }
            WatchedQueue cpq = pq;
            while (!cpq.empty()) {
                watched(cpq, "pop", [&] { cpq.pop(); });
            }
        } else if (command == "push" && in >> first >> second >> id && own.size() < kPairs &&
                   first >= std::numeric_limits<std::int32_t>::min() &&
                   first <= std::numeric_limits<std::int32_t>::max() &&
                   second >= std::numeric_limits<std::int32_t>::min() &&
                   second <= std::numeric_limits<std::int32_t>::max()) {
            const Noted given(iPair(static_cast<std::int32_t>(first), static_cast<std::int32_t>(second)), id,
                              &recorder);
            watched(own, "push", [&] { own.push(given); });
        } else if (command == "pop" && !own.empty()) {
            watched(own, "pop", [&] { own.pop(); });
        } else if (command == "clear") {
            own = fresh();
        } else {
            std::cerr << "heap_picture record: cannot take \"" << line << "\"\n";
            return 1;
        }
    }
    return std::cout.flush() ? 0 : 1;
}

} // namespace heap_picture
