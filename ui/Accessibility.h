// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

// What screen readers get beyond Qt's own interfaces: the form as a window named by
// its title, edit boxes whose text a reader speaks whole and whose focus comes before
// their selection, and the guess told unprompted, wherever the focus is.
namespace Accessibility {

// Once, by the application, before the first window is made.
void install();

// Tells a screen reader the text on behalf of the form; said again on every call, the
// same text included.
void announce(QWidget& form, const QString& text);

} // namespace Accessibility
