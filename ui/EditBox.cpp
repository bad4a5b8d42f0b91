#include "ui/EditBox.h"

#include <QEvent>
#include <limits>

EditBox::EditBox(QWidget* parent)
    : QLineEdit(parent)
{
    // Qt's default is 32767 characters; these boxes take whatever is pasted.
    setMaxLength(std::numeric_limits<int>::max());
}

void EditBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeightToFont();
}

void EditBox::fitHeightToFont()
{
    resize(width(), sizeHint().height());
}
