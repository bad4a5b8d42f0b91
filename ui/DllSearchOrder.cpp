// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows looks for a DLL that a program loads by name in the program's own folder first,
// unless it is one of its KnownDLLs, which it maps from the system folder together with the
// DLLs they import. fokus.exe runs from wherever it was unpacked, often the Downloads folder,
// where a DLL someone put beside it would run with the user's rights. So the DLLs it imports
// that are not KnownDLLs are loaded at their first use, and this, run before any static
// initialiser of Qt's, makes every later load by name, theirs and Qt's own, look in the
// system folder alone. The KnownDLLs it imports are loaded late as well, for wine's sake:
// wine's copies of them import DLLs that are not KnownDLLs, which the planting tests found
// loaded from beside the program whenever a KnownDLL was loaded at the start
// (cmake/FokusWindowsLink.cmake names them).
// A load configuration asking the same of the imports (DependentLoadFlags) would not do:
// wine ignores it, and Debian 12's linker does not fill in the directory.
#include <windows.h>

namespace {

[[gnu::constructor(101)]] void searchSystemFolderOnly()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace
