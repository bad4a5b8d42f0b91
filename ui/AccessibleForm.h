// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QString;
class QWidget;

// The form to a screen reader: a window (a frame, to AT-SPI) named by its title, where
// Qt would expose a plain QWidget as a mere client area (a "filler"), and what it tells
// a reader unprompted. Qt 6.8 has an event for that (AccessibleForm.cpp); an older Qt
// has none, and AccessibleFormQt64.cpp makes up for it.
namespace AccessibleForm {

QAccessibleInterface* create(QWidget* form);

void announce(QWidget& form, const QString& text);

} // namespace AccessibleForm
