// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for a system DLL, which dll_planting_test puts beside fokus.exe under the names of
// the DLLs fokus.exe imports. Loaded, it writes its own path into planted-dlls.txt beside it:
// the file the test fails on. It exports nothing, so a program that did load it would fail on
// its first call into it.
#include <windows.h>

namespace {

void noteLoaded(HINSTANCE instance)
{
    wchar_t path[MAX_PATH] {};
    const DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    wchar_t marker[MAX_PATH + 32] {};
    lstrcpyW(marker, path);
    wchar_t* folderEnd = marker;
    for (wchar_t* character = marker; *character; ++character) {
        if (*character == L'\\')
            folderEnd = character;
    }
    lstrcpyW(folderEnd, L"\\planted-dlls.txt");

    char line[MAX_PATH * 4 + 2] {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, -1, line, MAX_PATH * 4, nullptr, nullptr);
    if (bytes <= 0)
        return;
    line[bytes - 1] = '\n';
    const HANDLE file = CreateFileW(marker, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(bytes), &written, nullptr);
    CloseHandle(file);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        noteLoaded(instance);
    return TRUE;
}
