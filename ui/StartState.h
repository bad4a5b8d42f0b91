// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// How the main window first appears, as the program's starter asked for it.
enum class StartState { Normal, Maximised, MinimisedNotActivated };

// Windows hands a program its starter's wish in STARTUPINFO: a show value in
// wShowWindow, honoured only when dwFlags has STARTF_USESHOWWINDOW. The
// maximised value opens the window maximised and the minimised-not-activated
// one ("start /min", a shortcut set to "Minimized") opens it minimised;
// every other value, hiding included, opens it as designed.
StartState startStateFor(std::uint32_t startupFlags, std::uint16_t showWindow);
