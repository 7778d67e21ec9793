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
//     heap_picture page SECOND     the page that plays the run
//     heap_picture record          the moves of the runs and the pushes and
//                                  pops that standard input asks for, a line
//                                  each, for the page's engine to be held to

#include "draws.h"
#include "queue_page_parts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <queue>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using iPair = std::pair<std::int32_t, std::int32_t>;
using MinQueue = std::priority_queue<iPair, std::vector<iPair>, std::greater<iPair>>;

constexpr std::size_t kPairs = 20;

// The pairs that pair_queue draws in the second, in the order it pushes
// them.
std::vector<iPair> draws(unsigned second) { return pair_queue_draws::draws(second); }

// The adaptor's container is protected: a derived type may read it.
template <typename Queue> struct Open : Queue {
    using Queue::Queue;
    [[nodiscard]] const auto& slots() const { return this->c; }
    void reserve(std::size_t n) { this->c.reserve(n); }
};
using Heap = Open<MinQueue>;

std::string text(const iPair& p) { return '{' + std::to_string(p.first) + ',' + std::to_string(p.second) + '}'; }

// --- the graph ----------------------------------------------------------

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

// --- the moves, as the library makes them ----------------------------------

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

// --- the page ----------------------------------------------------------------

std::string json(const iPair& p) { return '[' + std::to_string(p.first) + ',' + std::to_string(p.second) + ']'; }

// The vector: each slot's pair and the pass that drew it.
std::string json(const std::vector<Noted>& slots)
{
    std::string out = "[";
    for (std::size_t k = 0; k < slots.size(); ++k) {
        out += (k == 0 ? "[" : ",[") + json(slots.at(k).pair()) + ',' + std::to_string(slots.at(k).id()) + ']';
    }
    return out + ']';
}

std::string json(const std::vector<Event>& events)
{
    std::string out = "[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events.at(i);
        out += std::string(i == 0 ? "" : ",\n") + R"({"kind":")" + std::string(e.kind) + R"(","from":)" +
               std::to_string(e.from) + R"(,"to":)" + std::to_string(e.to) + R"(,"id":)" + std::to_string(e.id);
        if (e.kind == "compare") {
            out += std::string(R"(,"greater":)") + (e.greater ? "true" : "false");
        }
        out += '}';
    }
    return out + ']';
}

std::string json_string(std::string_view s)
{
    std::string out = "\"";
    for (const char ch : s) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '<') {
            out += "\\u003c"; // never "</script>" inside the page's script
        } else {
            out += ch;
        }
    }
    return out + '"';
}

// Fails, saying why, when the watched queue's vector does not hold the same
// pairs as the plain one's: the page would not be the program's run.
void same_pairs(const std::vector<Noted>& watched, const std::vector<iPair>& plain, const std::string& step)
{
    const bool same =
        watched.size() == plain.size() && std::equal(watched.begin(), watched.end(), plain.begin(),
                                                     [](const Noted& n, const iPair& p) { return n.pair() == p; });
    if (!same) {
        std::cerr << "heap_picture: after " << step << ", the watched queue's vector is not the plain queue's\n";
        std::exit(1);
    }
}

// The lines of the program's source (src/main.cpp, read when this was
// built) that each kind of step runs, found by the shape of the statements
// they hold, whatever the program names its variables, as the numbers of
// those lines from 0. A source that lacks one, or holds one twice, fails.
std::string source_lines(const std::vector<std::string>& source)
{
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> runs{
        {"start", {R"(std::srand\()", R"(std::priority_queue<)", R"(^\s*iPair \w+;)"}},
        {"push",
         {R"(for \(int (\w+) = 0; \1 < 20; \+\+\1\))", R"(std::rand\(\) % 50\) \+ 50;)", R"(= std::rand\(\) % 50;)",
          R"(std::make_pair\()", R"(\w+\.push\(\w+\);)"}},
        {"copy", {R"(^\s*auto \w+ = \w+;)"}},
        {"pop", {R"(while \(!\w+\.empty\(\)\))", R"(\w+\.top\(\)\.first)", R"(\w+\.pop\(\);)"}},
        {"end", {R"(^\s*return 0;)"}}};
    std::string out = "{";
    for (const auto& kind_and_shapes : runs) {
        out += (out.size() > 1 ? ",\"" : "\"") + std::string(kind_and_shapes.first) + "\":[";
        bool first = true;
        for (const std::string_view shape : kind_and_shapes.second) {
            const std::regex statement{std::string(shape)};
            const auto holds = [&statement](const std::string& line) { return std::regex_search(line, statement); };
            const auto at = std::find_if(source.begin(), source.end(), holds);
            if (at == source.end() || std::find_if(std::next(at), source.end(), holds) != source.end()) {
                std::cerr << "heap_picture: src/main.cpp has " << (at == source.end() ? "no" : "more than one")
                          << " line of the shape " << shape << "\n";
                std::exit(1);
            }
            out += (first ? "" : ",") + std::to_string(at - source.begin());
            first = false;
        }
        out += ']';
    }
    return out + '}';
}

// Where each slot is drawn, in a tree of the queue's twenty slots that
// keeps each in its place as the queue grows and shrinks: each slot with
// no child takes the next column, in order from the left, and each parent
// stands above the middle of its children; its depth is its row. The page
// draws it so, with the top at the top on a wide screen and at the left on
// a narrow one.
void column_and_depth(std::vector<double>& column, std::vector<int>& depth)
{
    column.assign(kPairs, 0);
    depth.assign(kPairs, 0);
    int next = 0;
    const std::function<void(std::size_t, int)> place = [&](std::size_t k, int level) {
        depth.at(k) = level;
        const std::size_t left = (2 * k) + 1;
        const std::size_t right = (2 * k) + 2;
        if (left >= kPairs) {
            column.at(k) = next++;
            return;
        }
        place(left, level + 1);
        if (right < kPairs) {
            place(right, level + 1);
            column.at(k) = (column.at(left) + column.at(right)) / 2;
        } else {
            column.at(k) = column.at(left);
        }
    };
    place(0, 0);
}

std::string layout()
{
    std::vector<double> column;
    std::vector<int> depth;
    column_and_depth(column, depth);
    std::ostringstream out;
    out << R"({"columns":)" << *std::max_element(column.begin(), column.end()) + 1 << R"(,"levels":)"
        << *std::max_element(depth.begin(), depth.end()) + 1 << R"(,"column":[)";
    for (std::size_t k = 0; k < kPairs; ++k) {
        out << (k == 0 ? "" : ",") << column.at(k);
    }
    out << R"(],"depth":[)";
    for (std::size_t k = 0; k < kPairs; ++k) {
        out << (k == 0 ? "" : ",") << depth.at(k);
    }
    out << "]}";
    return out.str();
}

// The page without JavaScript: the heap after the twenty pushes, drawn as
// the page lays it out, and the twenty lines.
std::string noscript(const std::vector<iPair>& slots)
{
    std::vector<double> column;
    std::vector<int> depth;
    column_and_depth(column, depth);
    const double columns = *std::max_element(column.begin(), column.end()) + 1;
    const int levels = *std::max_element(depth.begin(), depth.end()) + 1;
    const auto x = [&column](std::size_t k) { return static_cast<int>(20 + ((column.at(k) + 0.5) * 72)); };
    const auto y = [&depth](std::size_t k) { return 40 + (depth.at(k) * 78); };
    std::ostringstream out;
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" role="img" viewBox="0 0 )"
        << static_cast<int>(40 + (columns * 72)) << ' ' << 40 + (levels * 78)
        << R"(" style="max-width:100%;height:auto" aria-label="pq's vector as a tree, )"
        << R"(after the twenty pushes">)" << '\n';
    for (std::size_t k = 1; k < slots.size(); ++k) {
        out << R"(<line stroke="currentColor" x1=")" << x((k - 1) / 2) << R"(" y1=")" << y((k - 1) / 2) << R"(" x2=")"
            << x(k) << R"(" y2=")" << y(k) << R"("/>)" << '\n';
    }
    for (std::size_t k = 0; k < slots.size(); ++k) {
        out << R"(<g transform="translate()" << x(k) << ',' << y(k) << R"x()">)x"
            << R"(<rect x="-31" y="-22" width="62" height="44" rx="6" fill="Canvas" stroke="currentColor"/>)"
            << R"(<text text-anchor="middle" y="-2" font-size="13" fill="currentColor">)" << text(slots.at(k))
            << R"(</text><text text-anchor="middle" y="14" font-size="11" fill="currentColor">c[)" << k
            << "]</text></g>\n";
    }
    std::vector<iPair> lines = slots;
    std::sort(lines.begin(), lines.end());
    out << "</svg>\n<pre>";
    for (const iPair& p : lines) {
        out << text(p) << '\n';
    }
    out << "</pre>";
    return out.str();
}

void write_page(unsigned second)
{
    Recorder recorder;
    WatchedQueue pq(CountedGreater{&recorder});
    pq.reserve(kPairs);
    Heap plain;
    std::vector<std::string> steps;
    const auto step = [&](std::string_view op, std::string_view queue, const std::vector<Noted>& before,
                          const std::vector<Noted>& after, const std::string& more) {
        steps.push_back(R"({"step":)" + std::to_string(steps.size()) + R"(,"op":")" + std::string(op) +
                        R"(","queue":")" + std::string(queue) + "\",\n\"before\":" + json(before) +
                        ",\n\"after\":" + json(after) + ",\n\"moves\":" + json(recorder.take_events()) +
                        R"(,"comparisons":)" + std::to_string(recorder.take_comparisons()) + more + '}');
    };
    step("start", "pq", {}, {}, "");
    int id = 0;
    for (const iPair& ip : draws(second)) {
        const std::vector<Noted> before = pq.slots();
        const Noted drawn(ip, ++id, &recorder);
        recorder.watch(pq.slots().data());
        pq.push(drawn);
        recorder.stop();
        plain.push(ip);
        same_pairs(pq.slots(), plain.slots(), "push " + std::to_string(id));
        const auto rest =
            std::find_if(pq.slots().begin(), pq.slots().end(), [id](const Noted& n) { return n.id() == id; });
        step("push", "pq", before, pq.slots(),
             R"(,"pair":)" + json(ip) + R"(,"id":)" + std::to_string(id) + R"(,"rest":)" +
                 std::to_string(rest - pq.slots().begin()));
    }
    const std::string fallback = noscript(plain.slots());
    WatchedQueue cpq = pq;
    Heap plain_copy = plain;
    step("copy", "cpq", pq.slots(), cpq.slots(), "");
    for (int line = 1; !cpq.empty(); ++line) {
        const std::vector<Noted> before = cpq.slots();
        const Noted top = cpq.top();
        recorder.watch(cpq.slots().data());
        cpq.pop();
        recorder.stop();
        plain_copy.pop();
        same_pairs(cpq.slots(), plain_copy.slots(), "pop " + std::to_string(line));
        step("pop", "cpq", before, cpq.slots(),
             R"(,"pair":)" + json(top.pair()) + R"(,"id":)" + std::to_string(top.id()) + R"(,"line":)" +
                 std::to_string(line));
    }
    step("end", "cpq", {}, {}, "");

    // The data runs over short lines, a source line, a slot list or a move
    // a line: a page of long lines reads as one made unreadable on purpose.
    std::vector<std::string> source;
    std::istringstream program{std::string(parts::kProgram)};
    for (std::string line; std::getline(program, line);) {
        source.push_back(line);
    }
    std::string data = R"({"second":)" + std::to_string(second) + R"(,"source":[)";
    for (std::size_t i = 0; i < source.size(); ++i) {
        data += (i == 0 ? "" : ",\n") + json_string(source.at(i));
    }
    data += "],\n\"runs\":" + source_lines(source) + ",\n\"layout\":" + layout() + ",\n\"steps\":[\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        data += steps.at(i) + (i + 1 < steps.size() ? ",\n" : "\n");
    }
    data += "]}";

    std::string page(parts::kTemplate);
    const std::map<std::string, std::string> fills{{"@SECOND@", std::to_string(second)},
                                                   {"@DATA@", data},
                                                   {"@NOSCRIPT@", fallback},
                                                   {"@ENGINE@", std::string(parts::kEngine)}};
    for (const auto& [mark, fill] : fills) {
        for (auto at = page.find(mark); at != std::string::npos; at = page.find(mark, at + fill.size())) {
            page.replace(at, mark.size(), fill);
        }
    }
    std::cout << page;
}

// --- the moves, for the engine's test -------------------------------------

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

} // namespace

int main(int argc, char** argv)
{
    // What to write, and the second of the run.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    const std::vector<std::string_view> args(argv, argv + argc);
    if (args.size() == 2 && args[1] == "record") {
        return record();
    }
    const bool known = args.size() == 3 && (args[1] == "dot" || args[1] == "lines" || args[1] == "page") &&
                       !args[2].empty() && args[2].size() <= 10 &&
                       std::all_of(args[2].begin(), args[2].end(), [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long long given = known ? std::stoull(std::string(args[2])) : 0;
    if (!known || given > std::numeric_limits<unsigned>::max()) {
        std::cerr << "usage: heap_picture dot|lines|page SECOND, or heap_picture record\n";
        return 2;
    }
    const auto seed = static_cast<unsigned>(given);
    if (args[1] == "page") {
        write_page(seed);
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
