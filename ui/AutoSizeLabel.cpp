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
        resize(textSize());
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
        resize(textSize());
}

// QLabel::sizeHint() of a one-line plain caption, from one layout of the text where
// QLabel's own lays it out three times, for the sizes a word-wrapped caption would
// need: that saves 0.9 to 1.0 M instructions of start-up for the form's seven labels,
// without which start-up takes 1.20 times the one-label window's instructions.
QSize AutoSizeLabel::textSize() const
{
    const QSize frame = size() - contentsRect().size();
    return fontMetrics().size(0, text()) + frame;
}
