// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Начало" and "Выход", and the error box that reports an unreadable box.
#include "FormChecks.h"
#include "FormFixture.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "trick/error_box_text.h"
#include "trick/trick.h"
#include "ui/EventBinding.h"
#include "ui/Unit1.h"

#include <QTimer>
#include <functional>

namespace {

const QStringList InitialCaptions = shown(trick_cases::InitialCaptions);

QString notAnInteger(const QString& text)
{
    return QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value.");
}

// A handler that throws whatever it is told to, to reach the guard directly.
class Thrower : public QWidget {
public:
    std::function<void()> action;
    void Clicked(QObject* /*Sender*/) { action(); }
};

} // namespace

class ButtonsTest : public FormFixture {
    Q_OBJECT

private slots:
    void startShowsTheGuess_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("worked example")
            << shown(trick_cases::WorkedExample.typed) << shown(trick_cases::WorkedExample.captions);
        QTest::newRow("hex, blanks, odd sums") << QStringList {QStringLiteral("  $10"), QStringLiteral("-x3"),
            QStringLiteral("+0X1F")} << captionsFor(6, 23, 14);
        QTest::newRow("wraps around")
            << QStringList {QStringLiteral("2147483647"), QStringLiteral("1"), QStringLiteral("-2147483648")}
            << captionsFor(-1073741824, 0, -1073741823);
    }
    void startShowsTheGuess()
    {
        QFETCH(QStringList, results);
        QFETCH(QStringList, captions);
        ModalBoxWatcher boxes;
        fillBoxes(results);
        form->Button1->click();
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(labelTexts(), captions);
        QCOMPARE(boxTexts(), results);
        for (QLabel* label : form->resultControls().labels) {
            QCOMPARE(label->size(), label->sizeHint());
            QCOMPARE(label->x(), 168);
        }
    }

    void unreadableBoxIsReported_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("named");
        QTest::newRow("all empty") << QStringList {QString(), QString(), QString()} << QString();
        QTest::newRow("first, others bad too") << QStringList {QStringLiteral("a"), QStringLiteral("b"),
            QStringLiteral("c")} << QStringLiteral("a");
        QTest::newRow("second") << QStringList {QStringLiteral("-13"), QStringLiteral("1.5"),
            QStringLiteral("zz")}
                                << QStringLiteral("1.5");
        QTest::newRow("third, trailing blank") << QStringList {QStringLiteral("-13"), QStringLiteral("37"),
            QStringLiteral("23 ")} << QStringLiteral("23 ");
        QTest::newRow("out of range") << QStringList {QStringLiteral("2147483648"), QStringLiteral("1"),
            QStringLiteral("1")} << QStringLiteral("2147483648");
    }
    void unreadableBoxIsReported()
    {
        QFETCH(QStringList, results);
        QFETCH(QString, named);
        for (const bool afterAGuess : {false, true}) {
            QStringList labelsBefore = InitialCaptions;
            if (afterAGuess) {
                fillBoxes({QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")});
                form->Button1->click();
                labelsBefore = labelTexts();
                QVERIFY(labelsBefore != InitialCaptions);
            }
            ModalBoxWatcher boxes;
            fillBoxes(results);
            form->Button1->click();
            QCOMPARE(boxes.seen.size(), 1);
            const auto& box = boxes.seen.front();
            QCOMPARE(box.text, notAnInteger(named));
            QCOMPARE(box.title, Application::title());
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttonCount, 1);
            QVERIFY(box.hasOk);
            QCOMPARE(box.modality, Qt::ApplicationModal);
            QCOMPARE(box.parent, form.get());
            // Nothing changed, not even partly, and the program goes on.
            QCOMPARE(labelTexts(), labelsBefore);
            QCOMPARE(boxTexts(), results);
            QVERIFY(form->isVisible());
        }
    }

    // A screen reader presses a button directly, past Qt's modality: behind the error
    // box neither button does anything.
    void buttonsDoNothingBehindTheErrorBox()
    {
        fillBoxes({QStringLiteral("4"), QStringLiteral("x"), QStringLiteral("8")});
        bool pressedBehind = false;
        QTimer behind;
        behind.callOnTimeout([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            behind.stop();
            fillBoxes({QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")});
            form->Button1->click();
            form->Button2->click();
            pressedBehind = true;
            box->button(QMessageBox::Ok)->click();
        });
        behind.start(5);
        form->Button1->click();
        QVERIFY(pressedBehind);
        QCOMPARE(labelTexts(), InitialCaptions);
        QVERIFY(form->isVisible());
    }

    void startTwiceAndAfterAChange()
    {
        ModalBoxWatcher boxes;
        fillWorkedExample();
        form->Button1->click();
        const QStringList first = labelTexts();
        form->Button1->click();
        QCOMPARE(labelTexts(), first);
        form->Edit2->setText(QStringLiteral("39"));
        form->Button1->click();
        QCOMPARE(labelTexts(), captionsFor(13, 5, 31));
        QVERIFY(boxes.seen.isEmpty());
    }

    void typingDoesNotChangeTheLabels()
    {
        fillBoxes({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        form->Button1->click();
        const QStringList shown = labelTexts();
        QTest::keyClicks(form->Edit1, QStringLiteral("999"));
        QCOMPARE(labelTexts(), shown);
    }

    void exitResetsTheWindowAndEndsTheProgram()
    {
        QTimer::singleShot(0, form.get(), [&] {
            fillWorkedExample();
            form->Button1->click();
            form->installEventFilter(this);
            form->Button2->click();
        });
        closeSeen = false;
        QCOMPARE(runUntilClosed(*form), 0);
        QVERIFY(closeSeen);
        QCOMPARE(boxesAtCloseEvent, (QStringList {QString(), QString(), QString()}));
        QCOMPARE(labelsAtCloseEvent, InitialCaptions);
        QVERIFY(!form->isVisible());
    }

    void typedTextIsNeverMarkup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("bold") << QStringLiteral("<b>7</b>");
        QTest::newRow("image") << QStringLiteral("<img src=\"/etc/passwd\">");
        QTest::newRow("entity") << QStringLiteral("&lt;&amp;");
        QTest::newRow("format directives") << QStringLiteral("%s%n%1");
    }
    void typedTextIsNeverMarkup()
    {
        QFETCH(QString, typed);
        ModalBoxWatcher boxes;
        fillBoxes({typed, QString(), QString()});
        form->Button1->click();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.front().text, notAnInteger(typed));
        QCOMPARE(boxes.seen.front().textFormat, Qt::PlainText);
        QCOMPARE(boxes.seen.front().labelFormat, Qt::PlainText);
    }

    void longTextIsShortenedInTheMiddle()
    {
        // A pasted text of ten million characters, ending in a character outside the BMP.
        const QString typed = QStringLiteral("start") + QString(10'000'000, QLatin1Char('9'))
            + QStringLiteral("end\U0001F600");
        ModalBoxWatcher boxes;
        fillBoxes({QStringLiteral("1"), typed, QString()});
        form->Button1->click();
        QCOMPARE(boxes.seen.size(), 1);
        const QString shown = boxes.seen.front().text;
        QVERIFY(shown.size() <= qsizetype {trick::MaximumShownLength + 1});
        QVERIFY(shown.startsWith(QStringLiteral("'start999")));
        QVERIFY(shown.endsWith(QStringLiteral("999end\U0001F600' is not a valid integer value.")));
        QCOMPARE(shown.count(QChar(0x2026)), 1);
        QCOMPARE(form->Edit2->text(), typed);
    }

    void guardHandsAnyErrorToTheDefaultDisplay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("standard exception") << 0 << QStringLiteral("disk on fire.");
        QTest::newRow("message with NUL")
            << 1 << QStringLiteral("'1") + QChar(0) + QStringLiteral("2' is not a valid integer value.");
        QTest::newRow("not a std::exception") << 2 << QStringLiteral("Unknown error.");
    }
    void guardHandsAnyErrorToTheDefaultDisplay()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        Thrower thrower;
        QPushButton button(&thrower);
        thrower.action = [kind] {
            if (kind == 0)
                throw std::runtime_error("disk on fire");
            if (kind == 1)
                trick::ParseResult(std::string_view("1\0"
                                                    "2",
                    3));
            throw 42;
        };
        bindClick(button, thrower, &Thrower::Clicked);
        ModalBoxWatcher boxes;
        button.click();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.front().text, shown);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form.get() && event->type() == QEvent::Close) {
            closeSeen = true;
            boxesAtCloseEvent = boxTexts();
            labelsAtCloseEvent = labelTexts();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool closeSeen = false;
    QStringList boxesAtCloseEvent;
    QStringList labelsAtCloseEvent;
};

FOKUS_TEST_MAIN(ButtonsTest)
#include "buttons_test.moc"
