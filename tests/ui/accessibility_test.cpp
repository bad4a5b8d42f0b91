// What a screen reader gets: names of the boxes, texts of the lines and
// buttons, and the error box announced as an alert.
#include "FormChecks.h"
#include "FormFixture.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "ui/GuessAnnouncement.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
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

    // What "Начало" tells a screen reader: a notification holding the whole guess.
    // That its appearing reaches a reader is shown over AT-SPI (tests/atspi).
    void theGuessIsANotification()
    {
        auto* announcement = form->findChild<GuessAnnouncement*>();
        QVERIFY(announcement);
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcement);
        QVERIFY(notification);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(notification->parent(), window);
        const int index = window->indexOfChild(notification);
        QCOMPARE(index, window->childCount() - 1);
        QCOMPARE(window->child(index), notification);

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
