// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// What launching the program is on every platform: the one answer to why a
// launch cannot be made here, the stand-ins' settings and report, and the
// clock read around each run.

#include "launcher.h"

#include "this_build.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace tests {

namespace {

bool asks_for(const Launch& launch, Output output) { return launch.out == output || launch.err == output; }

// The environment entries that carry the stand-ins' settings.
std::vector<std::string> stand_in_settings(const StandIns& s, const std::string& report)
{
    std::vector<std::string> env{"PAIR_QUEUE_TEST_REPORT=" + report};
    if (s.second) {
        env.push_back("PAIR_QUEUE_TEST_TIME=" + std::to_string(*s.second));
    }
    if (s.failing_allocation) {
        env.push_back("PAIR_QUEUE_TEST_FAIL_ALLOCATION=" + std::to_string(*s.failing_allocation));
        env.emplace_back(s.failing == Failing::Onward ? "PAIR_QUEUE_TEST_FAIL_MODE=onward"
                                                      : "PAIR_QUEUE_TEST_FAIL_MODE=once");
    }
    return env;
}

// Reads what the stand-ins wrote (stand_ins/stand_ins.h), and removes it.
StandInReport read_report(const std::string& utf8_path)
{
    // As a path of this platform's own: on Windows, UTF-16.
    const std::filesystem::path path = std::filesystem::u8path(utf8_path);
    StandInReport report;
    {
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (word == "main") {
                report.main_began = true;
                words >> report.allocations_before_main;
            } else if (word == "failing-allocation") {
                words >> word;
                report.failing_allocation =
                    word == "main" ? StandInReport::Met::InMain : StandInReport::Met::InTeardown;
            } else {
                ADD_FAILURE() << "the stand-ins reported \"" << line << '"';
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return report;
}

} // namespace

std::string skip_reason(const Launch& launch)
{
    using namespace this_build;
    if (kWindows && launch.err == Output::Terminal) {
        return "on Windows, only standard output is read back from a console's screen";
    }
    if (kWindows && launch.file_size_limit) {
        return "Windows has no limit on the size of the files a process writes";
    }
    if (kWindows && launch.data_limit) {
        return "Windows has no limit on the data a process maps";
    }
    if (kCoverage && launch.file_size_limit) {
        return "a coverage build's program writes its counts to files as it exits, which the limit cuts short";
    }
    if (kSanitized && launch.stand_ins && launch.stand_ins->failing_allocation) {
        return "the sanitizers' runtime keeps an allocator of its own, which no stand-in can take the place of";
    }
    if (kCoverage && launch.data_limit) {
        return "a coverage build's program writes its counts as it exits, and its coverage runtime crashes when the "
               "limit leaves it no memory for that";
    }
    if (kSanitized && launch.data_limit) {
        return "the sanitizers' runtime maps its shadow memory as it starts, far beyond any limit worth sweeping";
    }
    // The one reason that is the host's, not the build's: CI's host has
    // such a device, so there it is a failure, not a skip.
    if (asks_for(launch, Output::Full) && !platform::full_device_opens()) {
        if (std::getenv("CI") != nullptr) {
            ADD_FAILURE() << "CI's host has a device that is always full, and this one has none";
        }
        return "there is no device here that is always full";
    }
    return {};
}

bool clock_is_faked()
{
    if (!this_build::kStatic) {
        return false; // what is preloaded into the tests is preloaded into the program
    }
    const std::optional<Second> system = platform::system_clock();
    const Second own = std::time(nullptr);
    // The two readings round differently: a second apart is the same clock.
    return system && (*system > own + 2 || *system < own - 2);
}

Result run(const Launch& launch)
{
    Result r;
    if (const std::string why = skip_reason(launch); !why.empty()) {
        ADD_FAILURE() << "this launch cannot be made here, and the test should have skipped it: " << why;
        return r;
    }
    std::string program(this_build::kProgram);
    std::string report;
    std::vector<std::string> env;
    if (launch.stand_ins) {
        program = this_build::kProgramWithStandIns;
        report = platform::new_report_file();
        env = stand_in_settings(*launch.stand_ins, report);
    }
    r.clock_before = std::time(nullptr);
    platform::run(program, launch, env, r);
    r.clock_after = std::time(nullptr);
    if (launch.stand_ins) {
        r.pinned_second = launch.stand_ins->second;
        r.stand_ins = read_report(report);
    }
    return r;
}

} // namespace tests
