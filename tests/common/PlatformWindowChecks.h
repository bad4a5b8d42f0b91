// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TForm1;

// What holds for the form in a window of a real window system, X11 and Windows alike.
// Each platform's test runs these as test functions of its own, after its own checks:
// those see the program's first window, as a person starting it does.
namespace PlatformWindowChecks {

void focusStartsInTheMemo(const TForm1& form);
void everyInstructionLineIsReadable(const TForm1& form);
void resizingKeepsTheControls(TForm1& form);

} // namespace PlatformWindowChecks
