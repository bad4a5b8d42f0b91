// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows looks for a DLL that a program loads by name in the program's own folder first,
// unless it is one of its KnownDLLs. fokus.exe runs from wherever it was unpacked, often
// the Downloads folder, where a DLL someone put beside it would run with the user's rights.
// So the DLLs it imports that are not KnownDLLs are loaded at their first use (see
// cmake/DelayLoad.cmake), and this, run before any static initialiser of Qt's, makes
// every later load by name, theirs and Qt's own, look in the system folder alone.
// A load configuration asking the same of the imports (DependentLoadFlags) would not do:
// wine ignores it, and Debian 12's linker does not fill in the directory.
#include <windows.h>

namespace {

[[gnu::constructor(101)]] void searchSystemFolderOnly()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace
