// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the result lines' initial captions, one a line, for web/make-site: the page shows
// them before its WebAssembly has loaded, as the window shows them at start, and the trick
// holds them.

#include "trick/trick.h"

#include <iostream>

int main()
{
    for (const trick::ResultLine& line : trick::ResultLines)
        std::cout << line.InitialCaption << '\n';
    return std::cout.good() ? 0 : 1;
}
