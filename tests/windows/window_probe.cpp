// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What Windows itself reports about a program's top-level window, for the scripts that drive
// fokus.exe under wine: the window rectangle, the show state, the resolution; and the
// resources of an .exe as Explorer reads them. Plain Win32, so it sees what any other
// Windows program would, whatever Qt believes. (The window's own icon is checked on the X
// side: under wine, WM_GETICON sent from another process answers nothing.)
//
// Usage: window_probe COMMAND ARG...
//   wait TITLE             waits until a visible top-level window has this title
//   gone TITLE             waits until none has
//   rect TITLE             prints its window rectangle (outer frame) as "x y width height"
//   state TITLE            prints normal, maximised or minimised
//   dpi TITLE              prints the window's resolution and DPI awareness: "144 per-monitor"
//   restore TITLE          restores it as its title bar's button does, and waits until it is
//   close TITLE            asks it to close, as its close box does
//   exe-icon EXE           prints the pictures of EXE's MAINICON icon group: "16x16 4bpp" a line,
//                          "256x256 png" for one stored as PNG
//   exe-version EXE        prints EXE's version information: the fixed file and product
//                          versions, the translation, then "Name=value" for each string (UTF-8)
//   exe-manifest EXE       prints EXE's application manifest (resource 24/1)
// Exits 0 on success; otherwise says why in one line on stderr and exits 1.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

constexpr auto WaitLimit = std::chrono::seconds(20);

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

// A resource's bytes, or an empty view where the module has none of that name and type.
std::string_view resource(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data ? std::string_view(data, SizeofResource(module, found)) : std::string_view();
}

int exeIcon(const std::wstring& exe)
{
    const Module module(exe);
    if (!module.handle)
        return fail("cannot open " + narrow(exe) + " for its resources");
    const std::string_view group
        = resource(module.handle, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (group.size() < sizeof(IconDirectory))
        return fail(narrow(exe) + " has no MAINICON icon group");
    IconDirectory directory;
    std::memcpy(&directory, group.data(), sizeof directory);
    if (group.size() < sizeof directory + directory.count * sizeof(IconDirectoryEntry))
        return fail("MAINICON's icon group is cut short");
    for (WORD index = 0; index < directory.count; ++index) {
        IconDirectoryEntry entry;
        std::memcpy(&entry, group.data() + sizeof directory + index * sizeof entry, sizeof entry);
        const int width = entry.width ? entry.width : 256;
        const int height = entry.height ? entry.height : 256;
        const std::string_view image
            = resource(module.handle, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3)); // RT_ICON
        if (image.empty())
            return fail("MAINICON's picture " + std::to_string(entry.id) + " is missing");
        if (image.starts_with("\x89PNG\r\n\x1a\n"))
            std::printf("%dx%d png\n", width, height);
        else
            std::printf("%dx%d %dbpp\n", width, height, entry.bitsPerPixel);
    }
    return 0;
}

// A version as four numbers of 16 bits, "1.0.0.0".
std::string dotted(DWORD high, DWORD low)
{
    return std::to_string(HIWORD(high)) + '.' + std::to_string(LOWORD(high)) + '.'
        + std::to_string(HIWORD(low)) + '.' + std::to_string(LOWORD(low));
}

int exeVersion(const std::wstring& exe)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    std::vector<char> info(size);
    if (!size || !GetFileVersionInfoW(exe.c_str(), 0, size, info.data()))
        return fail(narrow(exe) + " has no version information");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
        return fail(narrow(exe) + " has no fixed version information");
    std::printf("FILEVERSION %s\n", dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
    std::printf("PRODUCTVERSION %s\n", dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
    const WORD* translations = nullptr;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
            reinterpret_cast<void**>(const_cast<WORD**>(&translations)), &length)
        || length < 2 * sizeof(WORD))
        return fail(narrow(exe) + " names no translation");
    for (UINT index = 0; index + 1 < length / sizeof(WORD); index += 2) {
        wchar_t table[16];
        std::swprintf(table, 16, L"%04x%04x", translations[index], translations[index + 1]);
        std::printf("Translation %s\n", narrow(table).c_str());
        for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                 L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
            const std::wstring key = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + name;
            wchar_t* value = nullptr;
            if (VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) && value)
                std::printf("%s=%s\n", narrow(name).c_str(), narrow(value).c_str());
        }
    }
    return 0;
}

int exeManifest(const std::wstring& exe)
{
    const Module module(exe);
    if (!module.handle)
        return fail("cannot open " + narrow(exe) + " for its resources");
    const std::string_view manifest
        = resource(module.handle, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    if (manifest.empty())
        return fail(narrow(exe) + " has no application manifest");
    std::fwrite(manifest.data(), 1, manifest.size(), stdout);
    return 0;
}

const char* awarenessOf(HWND window)
{
    switch (GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window))) {
    case DPI_AWARENESS_UNAWARE:
        return "unaware";
    case DPI_AWARENESS_SYSTEM_AWARE:
        return "system";
    case DPI_AWARENESS_PER_MONITOR_AWARE:
        return "per-monitor";
    default:
        return "unknown";
    }
}

int run(const std::vector<std::wstring>& args)
{
    if (args.size() < 2)
        return fail("usage: window_probe "
                    "wait|gone|rect|state|dpi|restore|close|exe-icon|exe-version|exe-manifest ARG...");
    const std::wstring& command = args[0];
    const std::wstring& subject = args[1];
    if (command == L"exe-icon")
        return exeIcon(subject);
    if (command == L"exe-version")
        return exeVersion(subject);
    if (command == L"exe-manifest")
        return exeManifest(subject);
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
    if (command == L"dpi") {
        std::printf("%u %s\n", GetDpiForWindow(*window), awarenessOf(*window));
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
    // Aware of each monitor's resolution, as fokus.exe is: Windows (and wine from 9 on) would
    // otherwise report a window's rectangle scaled down to 96 DPI to this process.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    std::vector<std::wstring> args(argv + 1, argv + argc);
    return run(args);
}
