// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ErrorBox.h"

#include "trick/error_box_text.h"

#include <QMessageBox>
#include <string>

namespace ErrorBox {

namespace {

QString textFor(std::string_view message)
{
    const std::string text = trick::errorBoxText(message);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void show(QWidget* parent, const QString& title, std::string_view message)
{
    // With a parent the box is transient for the form: the window system keeps it
    // over the form (on Wayland it has no other way to know where it belongs).
    QMessageBox box(QMessageBox::Critical, title, textFor(message), QMessageBox::Ok, parent);
    // A typed text is shown exactly as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ErrorBox
