// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The text of the error box, as the window and the page both show it. Plain C++, so that the
// WebAssembly of the page shares it with the window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trick {

// A longer message keeps its first ShownHead and last ShownTail characters with " … "
// between. The box cannot break a line inside a word, so the limit keeps even a text without
// blanks within a 1024-pixel-wide screen; the tail keeps the words after a typed text whole.
// Characters are counted in UTF-16 units, as the window's and the browser's strings count
// them: one outside the Basic Multilingual Plane counts two, and no cut splits it.
inline constexpr std::size_t ShownHead = 48;
inline constexpr std::size_t ShownTail = 80;
inline constexpr std::size_t MaximumShownLength = ShownHead + 3 + ShownTail;

// The message (UTF-8) as the box shows it: shortened in the middle if it is very long, and
// with a full stop added when its last character sorts after '.'.
std::string errorBoxText(std::string_view message);

} // namespace trick
