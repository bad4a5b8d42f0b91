// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What Windows itself reports about a program's top-level window, for the scripts that drive
// fokus.exe under wine: the window rectangle, the show state; and the icon resource of an .exe.
// Plain Win32, so it sees what any other Windows program would, whatever Qt believes. (The
// window's own icon is checked on the X side: under wine, WM_GETICON sent from another
// process answers nothing.)
//
// Usage: window_probe COMMAND ARG...
//   wait TITLE             waits until a visible top-level window has this title
//   gone TITLE             waits until none has
//   rect TITLE             prints its window rectangle (outer frame) as "x y width height"
//   state TITLE            prints normal, maximised or minimised
//   restore TITLE          restores it as its title bar's button does, and waits until it is
//   close TITLE            asks it to close, as its close box does
//   exe-icon EXE           EXE holds the MAINICON icon group with a 32 x 32 picture
// Exits 0 on success; otherwise says why in one line on stderr and exits 1.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

constexpr auto WaitLimit = std::chrono::seconds(20);
constexpr int IconSize = 32;

int fail(const std::string& message)
{
    std::fprintf(stderr, "window_probe: %s\n", message.c_str());
    return 1;
}

std::string narrow(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    result.resize(std::strlen(result.c_str()));
    return result;
}

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    wchar_t text[256] {};
    if (IsWindowVisible(window) && GetWindowTextW(window, text, 256) > 0 && search->title == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findWindow(const std::wstring& title)
{
    Search search {title};
    EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls until the condition holds or the wait limit has passed.
template <typename Condition> bool waitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::optional<HWND> waitForWindow(const std::wstring& title)
{
    HWND window = nullptr;
    if (!waitUntil([&] { return (window = findWindow(title)) != nullptr; }))
        return std::nullopt;
    return window;
}

const char* stateOf(HWND window)
{
    if (IsZoomed(window))
        return "maximised";
    if (IsIconic(window))
        return "minimised";
    return "normal";
}

struct Module {
    HMODULE handle;
    explicit Module(const std::wstring& path)
        : handle(
            LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~Module()
    {
        if (handle)
            FreeLibrary(handle);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
};

#pragma pack(push, 2)
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

int exeIcon(const std::wstring& exe)
{
    const Module module(exe);
    if (!module.handle)
        return fail("cannot open " + narrow(exe) + " for its resources");
    HRSRC group = FindResourceW(module.handle, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (!group)
        return fail(narrow(exe) + " has no MAINICON icon group");
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module.handle, group)));
    const DWORD size = SizeofResource(module.handle, group);
    if (!data || size < sizeof(IconDirectory))
        return fail("MAINICON's icon group is empty");
    IconDirectory directory;
    std::memcpy(&directory, data, sizeof directory);
    if (size < sizeof directory + directory.count * sizeof(IconDirectoryEntry))
        return fail("MAINICON's icon group is cut short");
    for (WORD index = 0; index < directory.count; ++index) {
        IconDirectoryEntry entry;
        std::memcpy(&entry, data + sizeof directory + index * sizeof entry, sizeof entry);
        if (entry.width == IconSize && entry.height == IconSize) {
            std::printf("MAINICON holds a %dx%d picture, %d bits per pixel\n", IconSize, IconSize,
                entry.bitsPerPixel);
            return 0;
        }
    }
    return fail("MAINICON holds no 32x32 picture");
}

int run(const std::vector<std::wstring>& args)
{
    if (args.size() < 2)
        return fail("usage: window_probe wait|gone|rect|state|restore|close|exe-icon ARG...");
    const std::wstring& command = args[0];
    const std::wstring& subject = args[1];
    if (command == L"exe-icon")
        return exeIcon(subject);
    if (command == L"gone") {
        if (!waitUntil([&] { return findWindow(subject) == nullptr; }))
            return fail("a window titled " + narrow(subject) + " is still there");
        return 0;
    }
    const auto window = waitForWindow(subject);
    if (!window)
        return fail("no visible window titled " + narrow(subject));
    if (command == L"wait")
        return 0;
    if (command == L"rect") {
        RECT rect {};
        GetWindowRect(*window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        return 0;
    }
    if (command == L"state") {
        std::puts(stateOf(*window));
        return 0;
    }
    if (command == L"restore") {
        PostMessageW(*window, WM_SYSCOMMAND, SC_RESTORE, 0);
        if (!waitUntil([&] { return !IsZoomed(*window) && !IsIconic(*window); }))
            return fail(std::string("still ") + stateOf(*window) + " after the restore command");
        return 0;
    }
    if (command == L"close") {
        PostMessageW(*window, WM_CLOSE, 0, 0);
        return 0;
    }
    return fail("unknown command " + narrow(command));
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::wstring> args(argv + 1, argv + argc);
    return run(args);
}
