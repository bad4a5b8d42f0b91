// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt before 6.8 (Debian 12's 6.4) has no announcement event. What a reader such as
// Orca 43 speaks unprompted is a notification that appears, so the announcement is one,
// made for the form: never on the screen, taking no input. Built only for such a Qt.
#include "ui/AccessibleForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

class AccessibleNotification : public QAccessibleInterface {
public:
    explicit AccessibleNotification(QAccessibleInterface* form)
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

// The form with the notification as its last child. Like Qt's item views with their
// cells, it owns that interface.
class AccessibleFormWithNotification : public QAccessibleWidget {
public:
    explicit AccessibleFormWithNotification(QWidget* form)
        : QAccessibleWidget(form, QAccessible::Window)
        , notification_(new AccessibleNotification(this))
    {
        QAccessible::registerAccessibleInterface(notification_);
    }
    ~AccessibleFormWithNotification() override
    {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(notification_));
    }
    AccessibleFormWithNotification(const AccessibleFormWithNotification&) = delete;
    AccessibleFormWithNotification& operator=(const AccessibleFormWithNotification&) = delete;

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == QAccessibleWidget::childCount() ? notification_ : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child == notification_ ? QAccessibleWidget::childCount()
                                      : QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* notification() const { return notification_; }

private:
    QAccessibleInterface* notification_;
};

} // namespace

namespace AccessibleForm {

QAccessibleInterface* create(QWidget* form)
{
    return new AccessibleFormWithNotification(form);
}

void announce(QWidget& form, const QString& text)
{
    auto* window
        = dynamic_cast<AccessibleFormWithNotification*>(QAccessible::queryAccessibleInterface(&form));
    if (!window)
        return;
    window->notification()->setText(QAccessible::Name, text);
    QAccessibleEvent appeared(window->notification(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

} // namespace AccessibleForm
