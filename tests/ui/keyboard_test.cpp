// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Focus and keys: tab order, the memo's keys, buttons pressed from the keyboard.
#include "FormChecks.h"
#include "FormFixture.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QSignalSpy>
#include <algorithm>

class KeyboardTest : public FormFixture {
    Q_OBJECT

public:
    KeyboardTest()
        : FormFixture(WaitFor::Active)
    {
    }

private slots:
    void focusStartsInTheMemo() { QCOMPARE(QApplication::focusWidget(), form->Memo1); }

    void tabGoesRoundInTabOrder_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier);
    }
    void tabGoesRoundInTabOrder()
    {
        QFETCH(int, modifiers);
        QList<QWidget*> order {
            form->Button1, form->Button2, form->Edit1, form->Edit2, form->Edit3, form->Memo1};
        if (modifiers == Qt::ShiftModifier) {
            std::reverse(order.begin(), order.end() - 1);
        }
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void tabInTheMemoMovesOnWithoutTyping()
    {
        const QString before = form->Memo1->toPlainText();
        QTest::keyClick(form->Memo1, Qt::Key_Tab);
        QCOMPARE(form->Memo1->toPlainText(), before);
        QCOMPARE(QApplication::focusWidget(), form->Button1);
    }

    void enterInTheMemoStartsANewLine()
    {
        const int blocks = form->Memo1->blockCount();
        QTest::keyClick(form->Memo1, Qt::Key_Return);
        QCOMPARE(form->Memo1->blockCount(), blocks + 1);
        QCOMPARE(QApplication::focusWidget(), form->Memo1);
    }

    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void keysPressTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        fillWorkedExample();
        QSignalSpy start(form->Button1, &QAbstractButton::clicked);
        form->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(start.count(), 1);
        QCOMPARE(form->Label1->text(), shown(trick_cases::WorkedExample.captions[0]));

        QSignalSpy exit(form->Button2, &QAbstractButton::clicked);
        form->Button2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Button2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(exit.count(), 1);
        QVERIFY(!form->isVisible());
    }

    // Neither button is the default or the cancel button, not even after it had the focus.
    void keysElsewherePressNoButton_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        for (const char* name : {"Memo1", "Edit1", "Button1"})
            QTest::addRow("Escape in %s", name) << QString::fromLatin1(name) << int(Qt::Key_Escape);
        for (const char* name : {"Edit1", "Edit3"}) {
            QTest::addRow("Return in %s", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
            QTest::addRow("keypad Enter in %s", name) << QString::fromLatin1(name) << int(Qt::Key_Enter);
        }
    }
    void keysElsewherePressNoButton()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        ModalBoxWatcher boxes;
        QSignalSpy start(form->Button1, &QAbstractButton::clicked);
        QSignalSpy exit(form->Button2, &QAbstractButton::clicked);
        form->Button1->setFocus(Qt::TabFocusReason);
        form->Button2->setFocus(Qt::TabFocusReason);
        auto* widget = form->findChild<QWidget*>(focused);
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key(key));
        QCOMPARE(start.count() + exit.count(), 0);
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(form->isVisible());
    }

    void editBoxSelectsAllWhenTabbedInto()
    {
        form->Edit1->setText(QStringLiteral("12345"));
        form->Edit1->setCursorPosition(2);
        form->Button2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Button2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QStringLiteral("12345"));
        // Typing replaces the whole text.
        QTest::keyClicks(form->Edit1, QStringLiteral("7"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("7"));
    }

    void editBoxKeepsTheCaretWhenClicked()
    {
        form->Edit2->setText(QStringLiteral("12345"));
        QTest::mouseClick(form->Edit2, Qt::LeftButton, Qt::NoModifier, QPoint(4, form->Edit2->height() / 2));
        QCOMPARE(QApplication::focusWidget(), form->Edit2);
        QVERIFY(!form->Edit2->hasSelectedText());
    }

    void labelsNeverTakeTheFocus()
    {
        for (QLabel* label : form->findChildren<QLabel*>()) {
            QTest::mouseClick(label, Qt::LeftButton);
            QVERIFY(QApplication::focusWidget() != label);
        }
    }
};

FOKUS_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
