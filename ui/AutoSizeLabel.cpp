// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AutoSizeLabel.h"

#include <QEvent>

AutoSizeLabel::AutoSizeLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void AutoSizeLabel::setCaption(const QString& caption)
{
    setText(caption);
    fitToText();
}

bool AutoSizeLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish)
        resize(sizeHint());
    return handled;
}

void AutoSizeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

// Measuring loads the font's engines and lays the text out. Until the label is
// polished, just before it is first shown, its caption and font may change again
// (the form description sets them one by one), so the first measure waits for that.
void AutoSizeLabel::fitToText()
{
    if (testAttribute(Qt::WA_WState_Polished))
        resize(sizeHint());
}
