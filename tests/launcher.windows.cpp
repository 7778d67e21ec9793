// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Starting the program on Windows: CreateProcessW, with inheritable handles
// that the tests set up for each stream, and an environment block of this
// process's environment with the launch's entries added.

#include "launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tests {

const int kBrokenPipeSignal = 0;

// The C runtime's abort() ends the process with status 3.
bool aborted(const Result& r) { return r.exit_code == 3; }

namespace {

// Wine opens the Linux device this way; a Windows of its own has none.
constexpr const wchar_t* kFullDevice = L"\\\\?\\unix\\dev\\full";

// The tests' strings are UTF-8, Windows' own UTF-16: these convert between
// the two, both ways in the one encoding, so that a path with letters
// outside ASCII (a user's %TEMP%, C:\\Users\\<name>\\...) survives the trip.
std::wstring widen(const std::string& s)
{
    if (s.empty()) {
        return {};
    }
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string narrow(const std::wstring& w)
{
    if (w.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// Quotes one argument the way the C runtime splits a command line.
std::wstring quote(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring q = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    q += L'"';
    return q;
}

// The programs are built beside the tests, however deep that folder is:
// the tests' own path is read whole, whatever its length (a buffer that it
// fills to the end is too short), and a path that Windows' MAX_PATH would
// cut is given otherwise.
std::wstring beside_the_tests(const std::string& file_name)
{
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (n < self.size()) {
            self.resize(n);
            break;
        }
        self.resize(self.size() * 2);
    }
    std::wstring path = self.substr(0, self.find_last_of(L"\\/") + 1) + widen(file_name);
    if (path.size() < MAX_PATH) {
        return path;
    }
    // Too long for MAX_PATH: on the build folder's own drive, where the
    // runner gives one (Wine cannot start a program by a longer path, nor
    // by its short form), else in the long form (\\?\) that Windows takes.
    if (const char* drive = std::getenv("PAIR_QUEUE_TEST_DRIVE"); drive != nullptr && *drive != '\0') {
        return widen(drive) + L'\\' + widen(file_name);
    }
    if (path.rfind(L"\\\\?\\", 0) != 0) {
        path.insert(0, L"\\\\?\\");
    }
    return path;
}

SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

HANDLE open_device(const wchar_t* name, DWORD access)
{
    return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);
}

// A new empty file in the temporary directory, named after `prefix`.
std::wstring new_temp_file(const wchar_t* prefix)
{
    std::array<wchar_t, MAX_PATH + 1> dir{};
    std::array<wchar_t, MAX_PATH + 1> path{};
    GetTempPathW(MAX_PATH + 1, dir.data());
    EXPECT_NE(GetTempFileNameW(dir.data(), prefix, 0, path.data()), 0U) << "cannot make a temporary file";
    return path.data();
}

HANDLE temp_file()
{
    return CreateFileW(new_temp_file(L"pq").c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// One output stream of the program, as this process holds it.
struct Stream {
    HANDLE program_end = nullptr; // the handle the program gets; none leaves it without the stream
    HANDLE read_end = nullptr;    // where what the program wrote is read back from, if anywhere
    bool is_file = false;         // read_end is a file, read from its start
    bool is_console = false;      // read_end is a console's screen buffer, read row by row; else a pipe
};

// Rows enough for every line and the row the cursor ends on, and for what
// a crash may print after them (Wine's crash dump runs to some hundred
// rows): the program's own lines stay on the screen, to be shown.
constexpr SHORT kScreenRows = 1000;

// A console screen for the program to write to, as a person's console
// would be: a console of this process's own (Wine's needs a display), and a
// new screen buffer of it, blank, that the program inherits. It is as wide
// as the console's window, which may be wider than 80 columns (Windows 10
// and 11 open theirs at 120), and never narrower than 80. None when it
// cannot be had, and the test fails, naming the call that failed. This
// process keeps its own standard handles, and writes nothing to the
// console.
HANDLE console_screen()
{
    const std::array<DWORD, 3> kinds{STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    std::array<HANDLE, 3> own{};
    std::transform(kinds.begin(), kinds.end(), own.begin(), GetStdHandle);
    FreeConsole();
    const BOOL allocated = AllocConsole();
    const DWORD alloc_error = GetLastError();
    for (size_t k = 0; k < kinds.size(); ++k) {
        SetStdHandle(kinds.at(k), own.at(k));
    }
    // Under Wine without a display, AllocConsole succeeds, but the console
    // it gives has no screen: the first call on one fails.
    constexpr const char* kNoConsole =
        " (no console could be had: under Wine, a console needs a display; is DISPLAY set, and its X server up?)";
    if (!allocated) {
        ADD_FAILURE() << "cannot make a console: AllocConsole failed with error " << alloc_error << kNoConsole;
        return nullptr;
    }
    const HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    &inheritable, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (screen == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make a console's screen: CreateConsoleScreenBuffer failed with error "
                      << GetLastError() << kNoConsole;
        return nullptr;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) {
        ADD_FAILURE() << "cannot use the console's screen: GetConsoleScreenBufferInfo failed with error "
                      << GetLastError() << kNoConsole;
        CloseHandle(screen);
        return nullptr;
    }
    const auto window_width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const COORD size{std::max<SHORT>(80, window_width), kScreenRows};
    if (!SetConsoleScreenBufferSize(screen, size)) {
        ADD_FAILURE() << "cannot size the console's screen: SetConsoleScreenBufferSize to " << size.X << " x " << size.Y
                      << " failed with error " << GetLastError() << " (the window is " << window_width
                      << " columns wide)";
        CloseHandle(screen);
        return nullptr;
    }
    return screen;
}

// What `screen` shows, row by row, and where its cursor is. The whole
// buffer is read in one call, which runs on from each row to the next.
Screen read_screen(HANDLE screen)
{
    Screen shown;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) {
        ADD_FAILURE() << "cannot read the console's screen: GetConsoleScreenBufferInfo failed with error "
                      << GetLastError();
        return shown;
    }
    const auto width = static_cast<size_t>(info.dwSize.X);
    std::string cells(width * static_cast<size_t>(info.dwSize.Y), ' ');
    DWORD got = 0;
    if (!ReadConsoleOutputCharacterA(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0}, &got)) {
        ADD_FAILURE() << "cannot read the console's screen: ReadConsoleOutputCharacterA failed with error "
                      << GetLastError();
        return shown;
    }
    cells.resize(got);
    for (size_t at = 0; at < cells.size(); at += width) {
        std::string row = cells.substr(at, width);
        row.erase(row.find_last_not_of(' ') + 1);
        shown.rows.push_back(row);
    }
    while (!shown.rows.empty() && shown.rows.back().empty()) {
        shown.rows.pop_back();
    }
    shown.cursor_column = info.dwCursorPosition.X;
    shown.cursor_row = info.dwCursorPosition.Y;
    return shown;
}

Stream set_up(Output output)
{
    Stream s;
    switch (output) {
    case Output::Capture:
        s.read_end = temp_file();
        s.program_end = s.read_end;
        s.is_file = true;
        break;
    case Output::Full:
        s.program_end = open_device(kFullDevice, GENERIC_WRITE);
        break;
    case Output::Closed:
        break;
    case Output::ReadOnly:
        s.program_end = open_device(L"NUL", GENERIC_READ);
        break;
    case Output::BrokenPipe: {
        HANDLE reader = nullptr;
        CreatePipe(&reader, &s.program_end, &inheritable, 0);
        CloseHandle(reader);
        break;
    }
    case Output::ReaderQuitsAfterOneLine:
        // With room for one byte, each write waits until the reader has
        // taken what it wrote, so the program is waiting on its second
        // line when the reader goes.
        CreatePipe(&s.read_end, &s.program_end, &inheritable, 1);
        SetHandleInformation(s.read_end, HANDLE_FLAG_INHERIT, 0);
        break;
    case Output::Terminal:
        s.read_end = console_screen();
        s.program_end = s.read_end;
        s.is_console = true;
        break;
    }
    return s;
}

std::string collect(const Stream& s)
{
    std::string text;
    if (s.read_end == nullptr) {
        return text;
    }
    if (s.is_file) {
        SetFilePointer(s.read_end, 0, nullptr, FILE_BEGIN);
    }
    std::array<char, 4096> buf{};
    DWORD got = 0;
    while (ReadFile(s.read_end, buf.data(), static_cast<DWORD>(buf.size()), &got, nullptr) && got > 0) {
        text.append(buf.data(), got);
    }
    return text;
}

std::string take_one_line_and_quit(Stream& s)
{
    std::string taken;
    char c = 0;
    DWORD got = 0;
    while (ReadFile(s.read_end, &c, 1, &got, nullptr) && got == 1) {
        taken += c;
        if (c == '\n') {
            break;
        }
    }
    CloseHandle(s.read_end);
    s.read_end = nullptr;
    return taken;
}

// This process's environment, with the entries of `extra` added or put in
// place of entries of the same name, as a block for CreateProcessW.
std::wstring environment_block(const std::vector<std::string>& extra)
{
    std::vector<std::wstring> entries;
    wchar_t* const block = GetEnvironmentStringsW();
    for (const wchar_t* e = block; *e != L'\0';
         e += wcslen(e) + 1) { // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
        entries.emplace_back(e);
    }
    FreeEnvironmentStringsW(block);
    for (const std::string& x : extra) {
        const std::wstring entry = widen(x);
        const std::wstring name = entry.substr(0, entry.find(L'=') + 1);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const std::wstring& e) { return e.compare(0, name.size(), name) == 0; }),
                      entries.end());
        entries.push_back(entry);
    }
    std::wstring joined;
    for (const std::wstring& e : entries) {
        joined += e;
        joined += L'\0';
    }
    joined += L'\0';
    return joined;
}

void close_handle(HANDLE h)
{
    if (h != nullptr && h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
    }
}

} // namespace

namespace platform {

// Windows has no faked clock of faketime's kind: the tests read the clock
// the program reads.
std::optional<Second> system_clock() { return std::nullopt; }

bool full_device_opens()
{
    const HANDLE h = open_device(kFullDevice, GENERIC_WRITE);
    close_handle(h);
    return h != INVALID_HANDLE_VALUE;
}

std::string new_report_file() { return narrow(new_temp_file(L"pqr")); }

void run(const std::string& program, const Launch& launch, const std::vector<std::string>& env, Result& r)
{
    HANDLE in_read = nullptr;
    HANDLE in_write = nullptr;
    if (launch.in == Input::IdlePipe) {
        CreatePipe(&in_read, &in_write, &inheritable, 0);
        SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
    } else {
        in_read = open_device(L"NUL", GENERIC_READ);
    }
    Stream out = set_up(launch.out);
    Stream err = set_up(launch.err);

    const std::wstring exe = beside_the_tests(program);
    std::wstring command = quote(exe);
    for (const auto& a : launch.args) {
        command += L' ' + quote(widen(a));
    }
    std::wstring block = environment_block(env);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in_read;
    si.hStdOutput = out.program_end;
    si.hStdError = err.program_end;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                        block.data(), nullptr, &si, &pi);
    close_handle(in_read);
    for (const Stream* s : {&out, &err}) {
        if (!s->is_file && !s->is_console) {
            close_handle(s->program_end);
        }
    }
    if (!started) {
        ADD_FAILURE() << "cannot start the program " << narrow(exe) << ": error " << GetLastError();
    } else {
        r.started = true;
        if (launch.out == Output::ReaderQuitsAfterOneLine) {
            r.out = take_one_line_and_quit(out);
        }
        const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(kRunBound);
        r.finished = WaitForSingleObject(pi.hProcess, static_cast<DWORD>(bound.count())) == WAIT_OBJECT_0;
        if (!r.finished) {
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, INFINITE);
        } else {
            DWORD code = 0;
            GetExitCodeProcess(pi.hProcess, &code);
            r.exit_code = static_cast<int>(code);
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    close_handle(in_write);
    if (out.is_console && out.read_end != nullptr) {
        r.screen = read_screen(out.read_end);
    } else if (launch.out != Output::ReaderQuitsAfterOneLine) {
        r.out = collect(out);
    }
    r.err = collect(err);
    close_handle(out.read_end);
    close_handle(err.read_end);
}

} // namespace platform

} // namespace tests
