// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AccessibleEditBox.h"

#include "ui/EditBox.h"

#include <QFontMetrics>
#include <QRectF>
#include <algorithm>

AccessibleEditBox::AccessibleEditBox(EditBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void* AccessibleEditBox::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleEditBox::text(QAccessible::Text kind) const
{
    QString text = kind == QAccessible::Value ? box()->text() : QString();
    if (text.isEmpty())
        text = QAccessibleWidget::text(kind);
    if (text.isEmpty() && kind == QAccessible::Description)
        text = box()->placeholderText();
    return text;
}

void AccessibleEditBox::setText(QAccessible::Text kind, const QString& text)
{
    if (kind == QAccessible::Value)
        box()->setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State AccessibleEditBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString AccessibleEditBox::attributes(int /*offset*/, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString AccessibleEditBox::text(int startOffset, int endOffset) const
{
    const Range range = rangeWithin(startOffset, endOffset);
    return box()->text().mid(range.start, range.length);
}

int AccessibleEditBox::characterCount() const
{
    return static_cast<int>(box()->text().size());
}

int AccessibleEditBox::cursorPosition() const
{
    return box()->cursorPosition();
}

void AccessibleEditBox::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

int AccessibleEditBox::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void AccessibleEditBox::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const bool selected = selectionIndex == 0 && box()->hasSelectedText();
    *startOffset = selected ? box()->selectionStart() : 0;
    *endOffset = selected ? box()->selectionEnd() : 0;
}

void AccessibleEditBox::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleEditBox::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void AccessibleEditBox::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const Range range = rangeWithin(startOffset, endOffset);
    box()->setSelection(range.start, range.length);
}

// The box tells only where its caret is, in the middle of the area it covers; the other
// characters are placed from there by the widths of the text between.
QRect AccessibleEditBox::characterRect(int offset) const
{
    const QString shown = box()->text();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(box()->font());
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = qRound(QRectF(caret).center().x());
    const int x = caretX + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(box()->cursorPosition()));
    return {box()->mapToGlobal(QPoint(x, caret.top())),
        QSize(metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height())};
}

int AccessibleEditBox::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void AccessibleEditBox::scrollToSubstring(int startIndex, int endIndex)
{
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

void AccessibleEditBox::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleEditBox::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void AccessibleEditBox::replaceText(int startOffset, int endOffset, const QString& text)
{
    const Range range = rangeWithin(startOffset, endOffset);
    box()->setText(box()->text().replace(range.start, range.length, text));
}

AccessibleEditBox::Range AccessibleEditBox::rangeWithin(int startOffset, int endOffset) const
{
    const int start = std::clamp(startOffset, 0, characterCount());
    return {start, std::clamp(endOffset, start, characterCount()) - start};
}

EditBox* AccessibleEditBox::box() const
{
    return static_cast<EditBox*>(widget());
}
