// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <string_view>

class QWidget;

// The modal error box that reports an error no handler dealt with.
namespace ErrorBox {

// Over its parent window and application-modal, stop icon, one OK button; returns
// when it is dismissed. It shows the message (UTF-8) as trick::errorBoxText() makes
// it, as the web page does too: with a full stop added when its last character sorts
// after '.', and shortened in the middle if it is very long.
void show(QWidget* parent, const QString& title, std::string_view message);

} // namespace ErrorBox
