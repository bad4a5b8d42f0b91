// What a screen reader gets: names of the boxes, texts of the lines and
// buttons, and the error box announced as an alert.
#include "FormChecks.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <memory>

namespace {

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        form = shownForm();
        QVERIFY(form);
    }
    void cleanup() { form.reset(); }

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
        const QStringList typed = shown(trick_cases::WorkedExample.typed);
        form->Edit1->setText(typed[0]);
        form->Edit2->setText(typed[1]);
        form->Edit3->setText(typed[2]);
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

        const QStringList typed = shown(trick_cases::WorkedExample.typed);
        form->Edit1->setText(typed[0]);
        form->Edit2->setText(typed[1]);
        form->Edit3->setText(typed[2]);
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

    void errorBoxIsAnAlert()
    {
        ModalBoxWatcher boxes;
        form->Button1->click();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.front().accessibleRole, QAccessible::AlertMessage);
        QCOMPARE(boxes.seen.front().accessibleText, boxes.seen.front().text);
    }

private:
    std::unique_ptr<TForm1> form;
};

FOKUS_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
