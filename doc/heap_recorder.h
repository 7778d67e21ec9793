// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The recorder: pairs that note each time the library writes one into a
// slot of the queue's vector, or takes one out of it, and a comparison
// that counts itself, so that the moves of the real std::priority_queue
// can be read off it as it makes them.

#pragma once

#include "heap_picture.h" // IWYU pragma: export

#include <cstddef>
#include <functional>
#include <queue>
#include <string_view>
#include <utility>
#include <vector>

namespace heap_picture {

// Where a pair is: a slot of the queue's vector, or, outside it, in the
// library's hand (the value it holds while a hole moves), or the caller's.
constexpr int kHand = -1;

// What the library did, in order: a pair enters the vector at its end (by
// push_back), is taken out of a slot into the hand, moves from slot to
// slot, is put from the hand into a slot, or leaves the vector from its
// end (by pop_back); or two pairs are compared.
struct Event {
    std::string_view kind; // "enter", "take", "move", "put", "drop", "compare"
    int from = kHand;
    int to = kHand;
    int id = 0;           // the pair's, by the pass that drew it (1 to 20)
    bool greater = false; // for a comparison: whether the first is greater than the second
};

class Noted;

// What the library did to the watched queue's vector while watched.
class Recorder {
public:
    // Watches the vector whose storage starts at `base`, of capacity kPairs.
    void watch(const Noted* base)
    {
        base_ = base;
        watching_ = true;
    }
    void stop() { watching_ = false; }
    // What it saw since it last gave it, and how many comparisons.
    std::vector<Event> take_events() { return std::exchange(events_, {}); }
    long take_comparisons() { return std::exchange(comparisons_, 0); }

    void note(std::string_view kind, const Noted* to, const Noted* from, int id);
    void compared(const Noted* a, const Noted* b, int id, bool greater)
    {
        if (watching_) {
            ++comparisons_;
            events_.push_back({"compare", where(a), where(b), id, greater});
        }
    }

private:
    [[nodiscard]] int where(const Noted* at) const;

    const Noted* base_ = nullptr;
    std::vector<Event> events_;
    long comparisons_ = 0;
    bool watching_ = false;
};

// A pair of the watched queue, with the pass that drew it: it compares as
// the pair does, and tells the recorder where each copy of it is written.
class Noted {
public:
    // A pair of two ints is copied as cheaply as it would be moved.
    // NOLINTNEXTLINE(modernize-pass-by-value)
    Noted(const iPair& p, int drawn, Recorder* r) : pair_(p), id_(drawn), recorder_(r) {}
    Noted(const Noted& other) : pair_(other.pair_), id_(other.id_), recorder_(other.recorder_)
    {
        recorder_->note("construct", this, &other, id_);
    }
    Noted(Noted&& other) noexcept
        : pair_(std::move(other.pair_)), id_(std::exchange(other.id_, 0)), recorder_(other.recorder_)
    {
        recorder_->note("construct", this, &other, id_);
    }
    Noted& operator=(const Noted& other)
    {
        if (this != &other) {
            pair_ = other.pair_;
            id_ = other.id_;
            recorder_->note("assign", this, &other, id_);
        }
        return *this;
    }
    Noted& operator=(Noted&& other) noexcept
    {
        pair_ = std::move(other.pair_);
        id_ = std::exchange(other.id_, 0);
        recorder_->note("assign", this, &other, id_);
        return *this;
    }
    ~Noted() { recorder_->note("drop", this, nullptr, id_); }

    [[nodiscard]] const iPair& pair() const { return pair_; }
    [[nodiscard]] int id() const { return id_; }

private:
    iPair pair_;
    int id_ = 0;
    Recorder* recorder_ = nullptr;
};

// iPair's greater-than, counted, each comparison noted with where its two
// pairs were.
class CountedGreater {
public:
    explicit CountedGreater(Recorder* recorder) : recorder_(recorder) {}
    bool operator()(const Noted& a, const Noted& b) const
    {
        const bool greater = std::greater<iPair>()(a.pair(), b.pair());
        recorder_->compared(&a, &b, a.id(), greater);
        return greater;
    }

private:
    Recorder* recorder_;
};
using WatchedQueue = Open<std::priority_queue<Noted, std::vector<Noted>, CountedGreater>>;

} // namespace heap_picture
