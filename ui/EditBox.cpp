// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EditBox.h"

#include <QEvent>
#include <limits>

EditBox::EditBox(QWidget* parent)
    : QLineEdit(parent)
{
    // Qt's default is 32767 characters; these boxes take whatever is pasted.
    setMaxLength(std::numeric_limits<int>::max());
}

// Polished just before it is first shown: by then the form description has set its
// designed geometry, and the font it inherits is final.
bool EditBox::event(QEvent* event)
{
    const bool handled = QLineEdit::event(event);
    if (event->type() == QEvent::Polish)
        fitHeightToFont();
    return handled;
}

void EditBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_WState_Polished))
        fitHeightToFont();
}

void EditBox::fitHeightToFont()
{
    resize(width(), sizeHint().height());
}
