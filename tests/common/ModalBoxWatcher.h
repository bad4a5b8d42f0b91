// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QTimer>

// Records and dismisses every modal message box while it lives, so a test
// that triggers one never waits on it.
class ModalBoxWatcher : public QObject {
public:
    struct SeenBox {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QList<QAbstractButton*>::size_type buttonCount;
        bool hasOk;
        Qt::TextFormat textFormat;
        Qt::TextFormat labelFormat;
        Qt::WindowModality modality;
        QAccessible::Role accessibleRole;
        QString accessibleText;
        const QWidget* parent;
    };

    ModalBoxWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::dismissModalBox);
        timer_.start(5);
    }

    QList<SeenBox> seen;

private:
    void dismissModalBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        Qt::TextFormat labelFormat = Qt::AutoText;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text())
                labelFormat = label->textFormat();
        }
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        seen.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
            box->button(QMessageBox::Ok) != nullptr, box->textFormat(), labelFormat, box->windowModality(),
            accessible ? accessible->role() : QAccessible::NoRole,
            accessible ? accessible->text(QAccessible::Value) : QString(), box->parentWidget()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
};
