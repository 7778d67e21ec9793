// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Built into GoogleTest and the tests for Windows, ahead of everything
// else. GoogleTest on Windows makes its Notification of std::mutex and
// std::condition_variable, which the win32 thread model of GCC 12's C++
// library lacks; GoogleTest takes one already given in its namespace
// (GTEST_HAS_NOTIFICATION_) instead. This one is a Win32 event. The tests
// themselves run on one thread.

#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    Notification(Notification&&) = delete;
    Notification& operator=(Notification&&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

} // namespace testing::internal
