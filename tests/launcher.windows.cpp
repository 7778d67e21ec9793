// Starting the program on Windows: CreateProcessW, with inheritable handles
// that the tests set up for each stream.

#include "launcher.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tests {

const std::string_view kLineEnd = "\r\n"; // text-mode standard output
const int kBrokenPipeSignal = 0;

namespace {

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

// The program is built beside the tests.
std::wstring program_path()
{
    std::wstring self(MAX_PATH, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    self.resize(n);
    return self.substr(0, self.find_last_of(L"\\/") + 1) + widen(PAIR_QUEUE_FILE_NAME);
}

HANDLE temp_file(SECURITY_ATTRIBUTES* sa)
{
    wchar_t dir[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, dir);
    GetTempFileNameW(dir, L"pq", 0, path);
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, sa,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string read_back(HANDLE h)
{
    std::string text;
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) {
        text.append(buf, got);
    }
    CloseHandle(h);
    return text;
}

} // namespace

std::string unsupported(const Launch& launch)
{
    switch (launch.output) {
    case Output::Full:
        return "Windows has no /dev/full";
    case Output::Closed:
        return "a Windows console program cannot be started without standard output";
    case Output::BrokenPipe:
        return "Windows has no SIGPIPE";
    case Output::Terminal:
        return "a Windows console is not a byte stream that a test can read back";
    case Output::Capture:
    case Output::ReadOnly:
        break;
    }
    if (launch.error != Output::Capture) {
        return "Windows has no /dev/full, and a console program cannot be started without standard error";
    }
    if (launch.file_size_limit) {
        return "Windows has no limit on the size of the files a process writes";
    }
    if (!launch.env.empty()) {
        return "runs on Windows take the tests' own environment";
    }
    return {};
}

Result run(const Launch& launch)
{
    Result r;
    if (const std::string why = unsupported(launch); !why.empty()) {
        ADD_FAILURE() << why;
        return r;
    }
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE in_read = nullptr;
    HANDLE in_write = nullptr;
    if (launch.input == Input::IdlePipe) {
        CreatePipe(&in_read, &in_write, &sa, 0);
        SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
    } else {
        in_read = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    }
    HANDLE out =
        launch.output == Output::ReadOnly
            ? CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr)
            : temp_file(&sa);
    HANDLE err = temp_file(&sa);

    const std::wstring exe = program_path();
    std::wstring command = quote(exe);
    for (const auto& a : launch.args) {
        command += L' ' + quote(widen(a));
    }

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in_read;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(in_read);
    if (!started) {
        ADD_FAILURE() << "cannot start the program: error " << GetLastError();
    } else {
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
    if (in_write != nullptr) {
        CloseHandle(in_write);
    }
    if (launch.output == Output::ReadOnly) {
        CloseHandle(out);
    } else {
        r.out = read_back(out);
    }
    r.err = read_back(err);
    return r;
}

} // namespace tests
