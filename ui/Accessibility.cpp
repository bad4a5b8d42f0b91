// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Accessibility.h"

#include "ui/EditBox.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace {

// Qt's interface for a line edit, made again on QLineEdit's public API (Qt's class is
// private to it, so no subclass can mend it) but for the text attributes. Qt 6.4 and
// 6.8 report the attributes at an offset as a run of no characters, (n, n), where a
// run is to hold the offset; Orca 43 builds the line it speaks from the runs and stops
// one character short ("-1" for "-13"). A box has no attributes: its one run is the
// whole text.
class AccessibleEditBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEditBox(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text = kind == QAccessible::Value ? shown() : QString();
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = box()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = box()->isReadOnly();
        state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString() : shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const bool selected = selectionIndex == 0 && box()->hasSelectedText();
        *startOffset = selected ? box()->selectionStart() : 0;
        *endOffset = selected ? box()->selectionEnd() : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    // The box tells only where its caret is, in the middle of the area it covers;
    // the other characters are placed from there by the widths of the text between.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(box()->font());
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretX = qRound(QRectF(caret).center().x());
        const int x = caretX + metrics.horizontalAdvance(shown().left(offset))
            - metrics.horizontalAdvance(shown().left(box()->cursorPosition()));
        return {box()->mapToGlobal(QPoint(x, caret.top())),
            QSize(metrics.horizontalAdvance(character), metrics.height())};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    // A password box shows, and tells, only its mask characters.
    QString shown() const { return box()->displayText(); }
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// Screen readers are to list the form as a window (a frame, to AT-SPI) named by its
// title; Qt would expose a plain QWidget as a mere client area (a "filler").
QAccessibleInterface* formInterface(QWidget* form)
{
    return new QAccessibleWidget(form, QAccessible::Window);
}

void announceFor(QWidget& form, const QString& text)
{
    QAccessibleAnnouncementEvent announcement(&form, text);
    QAccessible::updateAccessibility(&announcement);
}

#else

// Qt 6.4 has no announcement event. What a reader such as Orca speaks unprompted is a
// notification that appears, so the announcement is one, made for the form: never on
// the screen, taking no input.
class AccessibleAnnouncement : public QAccessibleInterface {
public:
    explicit AccessibleAnnouncement(QAccessibleInterface* form)
        : form_(form)
    {
    }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return form_; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Name)
            text_ = text;
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QAccessibleInterface* form_;
    QString text_;
};

// The form as a window named by its title (see above), with the announcement as its
// last child. Like Qt's item views with their cells, it owns that interface.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* form)
        : QAccessibleWidget(form, QAccessible::Window)
        , announcement_(new AccessibleAnnouncement(this))
    {
        QAccessible::registerAccessibleInterface(announcement_);
    }
    ~AccessibleForm() override
    {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(announcement_));
    }
    AccessibleForm(const AccessibleForm&) = delete;
    AccessibleForm& operator=(const AccessibleForm&) = delete;

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == QAccessibleWidget::childCount() ? announcement_ : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child == announcement_ ? QAccessibleWidget::childCount()
                                      : QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* announcement() const { return announcement_; }

private:
    QAccessibleInterface* announcement_;
};

QAccessibleInterface* formInterface(QWidget* form)
{
    return new AccessibleForm(form);
}

void announceFor(QWidget& form, const QString& text)
{
    auto* window = dynamic_cast<AccessibleForm*>(QAccessible::queryAccessibleInterface(&form));
    if (!window)
        return;
    window->announcement()->setText(QAccessible::Name, text);
    QAccessibleEvent appeared(window->announcement(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

#endif

// Reached by Tab, a line edit selects its text in its focus-in handler, and Qt (6.4 and
// 6.8) tells screen readers of the focus only after that handler returns; so Orca 43
// says the text, then the box's name, then the text again. A selection that Qt reports
// for the focus widget before its focus waits for it, and is told after it, as it then
// stands.
QPointer<QObject> toldFocus;
QPointer<QObject> selectionWaiting;

// With a handler installed Qt gives it every event; with none, to the platform's bridge.
void tell(QAccessibleEvent* event)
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
    tell(&selection);
}

void focusFirst(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::TextSelectionChanged && object && object != toldFocus
        && object == QApplication::focusWidget()) {
        selectionWaiting = object;
        return;
    }
    if (event->type() != QAccessible::Focus) {
        tell(event);
        return;
    }
    if (object != selectionWaiting)
        tellWaitingSelection();
    tell(event);
    toldFocus = object;
    tellWaitingSelection();
}

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return formInterface(static_cast<QWidget*>(object));
    if (className == QLatin1String(EditBox::staticMetaObject.className()))
        return new AccessibleEditBox(static_cast<QLineEdit*>(object));
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    QAccessible::installFactory(&interfaceFor);
    QAccessible::installUpdateHandler(&focusFirst);
}

void announce(QWidget& form, const QString& text)
{
    announceFor(form, text);
}

} // namespace Accessibility
