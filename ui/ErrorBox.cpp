// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ErrorBox.h"

#include <QMessageBox>

namespace ErrorBox {

namespace {

constexpr QChar FullStop = QLatin1Char('.');
// Blanks around the ellipsis let the box break the line there.
const QString Elision = QStringLiteral(" \u2026 ");

// A cut never splits a surrogate pair.
qsizetype alignedBack(const QString& text, qsizetype position)
{
    return position > 0 && text.at(position).isLowSurrogate() ? position - 1 : position;
}

// A long message keeps only its two ends: the box could not show more on a
// screen, and laying out text costs it time in proportion to the length
// (seconds for a megabyte).
QString shortened(const QString& message)
{
    if (message.size() <= MaximumShownLength)
        return message;
    const qsizetype headEnd = alignedBack(message, ShownHead);
    const qsizetype tailStart = alignedBack(message, message.size() - ShownTail);
    return message.left(headEnd) + Elision + message.mid(tailStart);
}

} // namespace

QString textFor(const QString& message)
{
    QString text = shortened(message);
    if (!text.isEmpty() && text.back() > FullStop)
        text += FullStop;
    return text;
}

void show(QWidget* parent, const QString& title, const QString& message)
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
