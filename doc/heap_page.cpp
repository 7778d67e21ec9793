// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The page that plays a run move by move (doc/queue.html): its parts
// (doc/page/), the engine and the program's source (queue_page_parts.h,
// embedded when this was built), put together and filled with the run's
// steps, as the recorder read them off the real queue.

#include "heap_recorder.h"
#include "queue_page_parts.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace heap_picture {
namespace {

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

} // namespace

void write_page(unsigned second, bool readme)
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
    std::string data =
        R"({"second":)" + std::to_string(second) + R"(,"readme":)" + (readme ? "true" : "false") + R"(,"source":[)";
    for (std::size_t i = 0; i < source.size(); ++i) {
        data += (i == 0 ? "" : ",\n") + json_string(source.at(i));
    }
    data += "],\n\"runs\":" + source_lines(source) + ",\n\"layout\":" + layout() + ",\n\"steps\":[\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        data += steps.at(i) + (i + 1 < steps.size() ? ",\n" : "\n");
    }
    data += "]}";

    std::string script;
    for (const std::string_view part : parts::kScripts) {
        script += part;
    }
    std::string page(parts::kMarkup);
    page.replace(page.find("@STYLE@"), std::string_view("@STYLE@").size(), parts::kStyle);
    page.replace(page.find("@SCRIPT@"), std::string_view("@SCRIPT@").size(), script);
    const std::map<std::string, std::string> fills{
        {"@SECOND@", std::to_string(second)},
        {"@WHOSE@", readme ? "The README's run" : "The run of the second " + std::to_string(second)},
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

} // namespace heap_picture
