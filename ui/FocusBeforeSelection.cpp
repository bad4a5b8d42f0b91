// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FocusBeforeSelection.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QObject> toldFocus;
QPointer<QObject> selectionWaiting;

// With a handler installed Qt gives it every event; with none, to the platform's bridge.
void tellBridge(QAccessibleEvent* event)
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handler);
}

void tellWaitingSelection()
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(selectionWaiting);
    selectionWaiting = nullptr;
    QAccessibleTextInterface* text = box ? box->textInterface() : nullptr;
    if (!text)
        return;
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QAccessibleTextSelectionEvent selection(box, start, end);
    selection.setCursorPosition(text->cursorPosition());
    tellBridge(&selection);
}

} // namespace

namespace FocusBeforeSelection {

void handle(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::TextSelectionChanged && object && object != toldFocus
        && object == QApplication::focusWidget()) {
        selectionWaiting = object;
        return;
    }
    if (event->type() != QAccessible::Focus) {
        tellBridge(event);
        return;
    }
    if (object != selectionWaiting)
        tellWaitingSelection();
    tellBridge(event);
    toldFocus = object;
    tellWaitingSelection();
}

} // namespace FocusBeforeSelection
