// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/StartState.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The values of <windows.h>, here so the decision builds and is tested everywhere.
constexpr std::uint32_t UseShowWindow = 0x1;
constexpr std::uint16_t ShowMaximised = 3;
constexpr std::uint16_t ShowMinimisedNotActivated = 7;

#ifdef _WIN32
static_assert(UseShowWindow == STARTF_USESHOWWINDOW);
static_assert(ShowMaximised == SW_MAXIMIZE && ShowMaximised == SW_SHOWMAXIMIZED);
static_assert(ShowMinimisedNotActivated == SW_SHOWMINNOACTIVE);
#endif

} // namespace

StartState startStateFor(std::uint32_t startupFlags, std::uint16_t showWindow)
{
    if ((startupFlags & UseShowWindow) == 0)
        return StartState::Normal;
    switch (showWindow) {
    case ShowMaximised:
        return StartState::Maximised;
    case ShowMinimisedNotActivated:
        return StartState::MinimisedNotActivated;
    default:
        return StartState::Normal;
    }
}
