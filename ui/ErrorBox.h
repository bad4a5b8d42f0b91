// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The modal error box that reports an error no handler dealt with.
namespace ErrorBox {

// A longer message keeps its first ShownHead and last ShownTail characters
// with " … " between. The box cannot break a line inside a word, so the
// limit keeps even a text without blanks within a 1024-pixel-wide screen;
// the tail keeps the words after a typed text whole.
inline constexpr qsizetype ShownHead = 48;
inline constexpr qsizetype ShownTail = 80;
inline constexpr qsizetype MaximumShownLength = ShownHead + 3 + ShownTail;

// The message as the box shows it: with a full stop added when its last
// character sorts after '.', and shortened in the middle if it is very long.
QString textFor(const QString& message);

// Over its parent window and application-modal, stop icon, one OK button;
// returns when it is dismissed.
void show(QWidget* parent, const QString& title, const QString& message);

} // namespace ErrorBox
