// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader gets: names of the boxes and what they hold, texts of the
// lines and buttons, and the error box announced as an alert.
#include "FormChecks.h"
#include "FormFixture.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <limits>
#include <utility>

namespace {

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QAccessibleTextInterface* textOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->textInterface() : nullptr;
}

QAccessibleEditableTextInterface* editableTextOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->editableTextInterface() : nullptr;
}

} // namespace

class AccessibilityTest : public FormFixture {
    Q_OBJECT

private slots:
    void namesAndRoles_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("Edit1") << QStringLiteral("Edit1") << QStringLiteral("Введите первый результат")
                               << QAccessible::EditableText;
        QTest::newRow("Edit2") << QStringLiteral("Edit2") << QStringLiteral("Введите второй результат")
                               << QAccessible::EditableText;
        QTest::newRow("Edit3") << QStringLiteral("Edit3") << QStringLiteral("Введите третий результат")
                               << QAccessible::EditableText;
        QTest::newRow("Button1") << QStringLiteral("Button1") << QStringLiteral("Начало")
                                 << QAccessible::Button;
        QTest::newRow("Button2") << QStringLiteral("Button2") << QStringLiteral("Выход")
                                 << QAccessible::Button;
        QTest::newRow("Label1") << QStringLiteral("Label1") << QStringLiteral("День рождения")
                                << QAccessible::StaticText;
        QTest::newRow("the form") << QStringLiteral("TForm1") << QStringLiteral("Form1")
                                  << QAccessible::Window;
        QTest::newRow("Memo1") << QStringLiteral("Memo1") << QStringLiteral("Инструкция")
                               << QAccessible::EditableText;
        QTest::newRow("StaticText1")
            << QStringLiteral("StaticText1")
            << QStringLiteral("Фокус. Угадывание дня рождения, номера месяца рождения и возраста.")
            << QAccessible::StaticText;
    }
    void namesAndRoles()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        auto* widget = control == QLatin1String("TForm1") ? form.get() : form->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(accessibleName(widget), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->role(), role);
    }

    void resultLinesTellTheGuess()
    {
        fillWorkedExample();
        form->Button1->click();
        const QStringList names {
            accessibleName(form->Label1), accessibleName(form->Label2), accessibleName(form->Label3)};
        QCOMPARE(names, shown(trick_cases::WorkedExample.captions));
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // What "Начало" tells a screen reader on Qt 6.4: a notification holding the whole
    // guess. That its appearing reaches a reader is shown over AT-SPI (tests/atspi),
    // which also hears Qt 6.8's announcement event: no offscreen test can.
    void theGuessIsANotification()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QAccessibleInterface* notification = window->child(window->childCount() - 1);
        QVERIFY(notification);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->parent(), window);
        QCOMPARE(window->indexOfChild(notification), window->childCount() - 1);

        fillWorkedExample();
        form->Button1->click();
        const QString guess = shown(trick_cases::WorkedExample.captions).join(QStringLiteral(", "));
        QCOMPARE(notification->text(QAccessible::Name), guess);

        ModalBoxWatcher boxes;
        form->Edit2->setText(QStringLiteral("x"));
        form->Button1->click();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(notification->text(QAccessible::Name), guess);
    }
#endif

    // Qt's own line edit reports its text attributes as runs of no characters, (n, n);
    // a reader that builds the spoken line from the runs stops a character short.
    void aBoxIsOneRunOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a result") << QStringLiteral("-13");
        QTest::newRow("empty") << QString();
        QTest::newRow("Cyrillic") << QStringLiteral("тринадцать");
    }
    void aBoxIsOneRunOfText()
    {
        QFETCH(QString, text);
        form->Edit1->setText(text);
        QAccessibleTextInterface* box = textOf(form->Edit1);
        QVERIFY(box);
        for (int offset = 0; offset <= text.size(); ++offset) {
            int start = -1;
            int end = -1;
            QCOMPARE(box->attributes(offset, &start, &end), QString());
            QCOMPARE(std::pair(start, end), std::pair(0, int(text.size())));
        }
    }

    void aBoxTellsItsTextAndSelection()
    {
        form->Edit1->setText(QStringLiteral("-13"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(form->Edit1);
        QAccessibleTextInterface* box = textOf(form->Edit1);
        QVERIFY(box);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("-13"));
        QCOMPARE(box->characterCount(), 3);
        QCOMPARE(box->text(1, 3), QStringLiteral("13"));
        QCOMPARE(box->text(2, 1), QString());
        const QAccessible::State state = iface->state();
        QVERIFY(state.editable && state.focusable && state.selectableText);
        QVERIFY(!state.readOnly && !state.passwordEdit);

        form->Edit1->setSelection(1, 2);
        int start = -1;
        int end = -1;
        QCOMPARE(box->selectionCount(), 1);
        box->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        QCOMPARE(box->cursorPosition(), 3);

        box->setSelection(0, 0, 1);
        QCOMPARE(form->Edit1->selectedText(), QStringLiteral("-"));
        box->removeSelection(0);
        QCOMPARE(box->selectionCount(), 0);
        box->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 0));
        box->setCursorPosition(2);
        QCOMPARE(form->Edit1->cursorPosition(), 2);
    }

    void aReaderEditsABox()
    {
        form->Edit1->setText(QStringLiteral("-13"));
        QAccessibleEditableTextInterface* box = editableTextOf(form->Edit1);
        QVERIFY(box);
        box->replaceText(0, 1, QStringLiteral("+"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("+13"));
        box->insertText(3, QStringLiteral("7"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("+137"));
        box->deleteText(0, 1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("137"));
        QAccessible::queryAccessibleInterface(form->Edit1)->setText(QAccessible::Value, QStringLiteral("42"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("42"));
    }

    // A reader may send any offsets: each stands for the nearest place in the text, and a
    // range that ends before it starts holds nothing.
    void aReaderOffsetsOutsideTheText_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text"); // of "-13", from start to end
        QTest::addColumn<QString>("replaced"); // that range replaced by "+"
        QTest::addColumn<QString>("inserted"); // "+" inserted at start
        constexpr int min = std::numeric_limits<int>::min();
        constexpr int max = std::numeric_limits<int>::max();
        QTest::newRow("around the text")
            << -5 << 100 << QStringLiteral("-13") << QStringLiteral("+") << QStringLiteral("+-13");
        QTest::newRow("widest") << min << max << QStringLiteral("-13") << QStringLiteral("+")
                                << QStringLiteral("+-13");
        QTest::newRow("to the last int")
            << 2 << max << QStringLiteral("3") << QStringLiteral("-1+") << QStringLiteral("-1+3");
        QTest::newRow("past the end")
            << max << max << QString() << QStringLiteral("-13+") << QStringLiteral("-13+");
        QTest::newRow("before the start")
            << min << min << QString() << QStringLiteral("+-13") << QStringLiteral("+-13");
        QTest::newRow("reversed") << 3 << 1 << QString() << QStringLiteral("-13+") << QStringLiteral("-13+");
    }
    void aReaderOffsetsOutsideTheText()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(QString, replaced);
        QFETCH(QString, inserted);
        const QString typed = QStringLiteral("-13");
        form->Edit1->setText(typed);
        QAccessibleTextInterface* box = textOf(form->Edit1);
        QAccessibleEditableTextInterface* editable = editableTextOf(form->Edit1);
        QVERIFY(box && editable);
        QCOMPARE(box->text(start, end), text);
        box->setSelection(0, start, end);
        QCOMPARE(form->Edit1->selectedText(), text);

        editable->replaceText(start, end, QStringLiteral("+"));
        QCOMPARE(form->Edit1->text(), replaced);
        form->Edit1->setText(typed);
        editable->deleteText(start, end);
        QCOMPARE(form->Edit1->text(), QString(replaced).remove(QLatin1Char('+')));
        form->Edit1->setText(typed);
        editable->insertText(start, QStringLiteral("+"));
        QCOMPARE(form->Edit1->text(), inserted);
    }

    // Where each character is, as a reader's review and a click at it agree.
    void aBoxPlacesEachCharacter()
    {
        form->Edit1->setText(QStringLiteral("-13"));
        form->Edit1->setCursorPosition(1);
        QAccessibleTextInterface* box = textOf(form->Edit1);
        QVERIFY(box);
        const QRect inBox(form->Edit1->mapToGlobal(QPoint(0, 0)), form->Edit1->size());
        int lastLeft = -1;
        for (int offset = 0; offset < 3; ++offset) {
            const QRect character = box->characterRect(offset);
            QVERIFY2(inBox.contains(character), qPrintable(QStringLiteral("character %1").arg(offset)));
            QVERIFY(character.left() > lastLeft);
            lastLeft = character.left();
            QCOMPARE(box->offsetAtPoint(character.center()), offset);
        }
        for (const int outside : {-1, 3, std::numeric_limits<int>::max()})
            QCOMPARE(box->characterRect(outside), QRect());
    }

    void errorBoxIsAnAlert()
    {
        ModalBoxWatcher boxes;
        form->Button1->click();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.front().accessibleRole, QAccessible::AlertMessage);
        QCOMPARE(boxes.seen.front().accessibleText, boxes.seen.front().text);
    }
};

FOKUS_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
