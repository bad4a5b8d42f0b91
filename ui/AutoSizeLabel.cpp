#include "ui/AutoSizeLabel.h"

#include <QEvent>
#include <QStyle>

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

// What QLabel::sizeHint() comes to for a one-line plain caption, from one layout of
// the text: QLabel's own hint lays it out three times, for the sizes a word-wrapped
// caption would need.
QSize AutoSizeLabel::textSize() const
{
    const auto alignment = QStyle::visualAlignment(layoutDirection(), this->alignment())
        & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    int flags = static_cast<int>(alignment);
    if (buddy())
        flags |= Qt::TextShowMnemonic;
    constexpr int Unbounded = 2000;
    const QRect bounds = fontMetrics().boundingRect(0, 0, Unbounded, Unbounded, flags, text());
    // Frame and contents margins; the form's labels have no margin or indent of QLabel's own.
    const QSize around = size() - contentsRect().size();
    return (bounds.size() + around).expandedTo(minimumSize());
}
