// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleEvent;

// Qt 6.4 and 6.8 tell screen readers of a widget's focus only after its focus-in handler
// returns. Reached by Tab, a line edit selects its text in that handler, so Orca 43 says
// the text, then the box's name, then the text again. A selection that Qt reports for the
// focus widget before its focus waits for it, and is told after it, as it then stands.
namespace FocusBeforeSelection {

// Qt's update handler (QAccessible::installUpdateHandler): given every event in place of
// the platform's bridge.
void handle(QAccessibleEvent* event);

} // namespace FocusBeforeSelection
