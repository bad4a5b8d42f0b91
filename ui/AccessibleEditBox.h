// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class EditBox;

// Qt 6.4 and 6.8 report a line edit's text attributes at an offset as a run of no
// characters, (n, n), where a run is to hold the offset; Orca 43 builds the line it
// speaks from the runs and stops one character short ("-1" for "-13"). Qt's interface
// for a line edit is private to it, so no subclass can mend it: this is that interface
// made again on QLineEdit's public API, but for the attributes. A box has none: its one
// run is the whole text. A box never hides what it holds, so it tells its text as typed.
class AccessibleEditBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEditBox(EditBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    // A reader may send any offsets: they stand for the nearest places in the text, and a
    // range that ends before it starts holds nothing.
    struct Range {
        int start;
        int length;
    };
    Range rangeWithin(int startOffset, int endOffset) const;

    EditBox* box() const;
};
