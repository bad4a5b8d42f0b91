#include "ui/AutoSizeLabel.h"

#include <QEvent>

AutoSizeLabel::AutoSizeLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void AutoSizeLabel::setText(const QString& text)
{
    QLabel::setText(text);
    adjustSize();
}

void AutoSizeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}
