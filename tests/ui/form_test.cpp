// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it starts: controls, texts, geometry, fonts and colours.
#include "FormChecks.h"
#include "FormFixture.h"
#include "TestMain.h"
#include "ui/Unit1.h"
#include "ui/WindowPlacement.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

const QColor Navy(0, 0, 128);
constexpr int AutoSized = -1;

const QStringList InstructionLines {
    QStringLiteral("От суммы дня "),
    QStringLiteral("рождения и номера "),
    QStringLiteral("месяца отнимите ваш "),
    QStringLiteral("возраст. От суммы дня "),
    QStringLiteral("рождения и возраста "),
    QStringLiteral("отнимите номер "),
    QStringLiteral("месяца рождения. От "),
    QStringLiteral("суммы вашего "),
    QStringLiteral("возраста и номера "),
    QStringLiteral("месяца отнимите "),
    QStringLiteral("число, обозначающее "),
    QStringLiteral("день рождения."),
};

QString controlText(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return {};
}

} // namespace

class FormTest : public FormFixture {
    Q_OBJECT

private slots:
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("designed"); // width or height AutoSized: follows the text or font
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("navy");
        QTest::addColumn<Qt::FocusPolicy>("focus");

        const auto row = [](const char* name, const char* kind, QRect designed, const QString& text,
                             int pixelSize, bool navy, Qt::FocusPolicy focus) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << designed << text
                                << pixelSize << navy << focus;
        };
        const QString noText;
        row("Label1", "QLabel", {168, 184, AutoSized, AutoSized}, QStringLiteral("День рождения"), 16, true,
            Qt::NoFocus);
        row("Label2", "QLabel", {168, 216, AutoSized, AutoSized}, QStringLiteral("Номер месяца рождения"), 16,
            true, Qt::NoFocus);
        row("Label3", "QLabel", {168, 248, AutoSized, AutoSized}, QStringLiteral("Ваш возраст"), 16, true,
            Qt::NoFocus);
        row("StaticText1", "QLabel", {24, 16, AutoSized, AutoSized},
            QStringLiteral("Фокус. Угадывание дня рождения, номера месяца рождения и возраста."), 13, true,
            Qt::NoFocus);
        row("Memo1", "QPlainTextEdit", {16, 40, 129, 169}, noText, 11, false, Qt::StrongFocus);
        row("Button1", "QPushButton", {24, 216, 89, 25}, QStringLiteral("Начало"), 11, false,
            Qt::StrongFocus);
        row("Button2", "QPushButton", {24, 256, 89, 25}, QStringLiteral("Выход"), 11, false, Qt::StrongFocus);
        row("Edit1", "QLineEdit", {168, 40, 57, AutoSized}, noText, 11, false, Qt::StrongFocus);
        row("Edit2", "QLineEdit", {168, 88, 57, AutoSized}, noText, 11, false, Qt::StrongFocus);
        row("Edit3", "QLineEdit", {168, 136, 57, AutoSized}, noText, 11, false, Qt::StrongFocus);
        row("StaticText2", "QLabel", {248, 40, AutoSized, AutoSized},
            QStringLiteral("Введите первый результат"), 13, true, Qt::NoFocus);
        row("StaticText3", "QLabel", {248, 88, AutoSized, AutoSized},
            QStringLiteral("Введите второй результат"), 13, true, Qt::NoFocus);
        row("StaticText4", "QLabel", {248, 136, AutoSized, AutoSized},
            QStringLiteral("Введите третий результат"), 13, true, Qt::NoFocus);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, designed);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, navy);
        QFETCH(Qt::FocusPolicy, focus);

        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), form.get());
        QVERIFY(control->inherits(kind.toLatin1().constData()));
        QCOMPARE(control->pos(), designed.topLeft());
        const QSize hint = control->sizeHint();
        QCOMPARE(control->width(), designed.width() == AutoSized ? hint.width() : designed.width());
        QCOMPARE(control->height(), designed.height() == AutoSized ? hint.height() : designed.height());
        QCOMPARE(controlText(control), text);
        QCOMPARE(control->font().pixelSize(), pixelSize);
        // One family for all: the designed one, or the installed metric match it became.
        QCOMPARE(control->font().family(), form->font().family());
        QVERIFY(!control->font().bold() && !control->font().italic());
        QCOMPARE(control->palette().color(QPalette::WindowText) == Navy, navy);
        QCOMPARE(control->focusPolicy(), focus);
        QVERIFY(control->isVisible());
    }

    void membersAreTheNamedControls()
    {
        const QList<QWidget*> members {form->StaticText1, form->Memo1, form->Button1, form->Button2,
            form->Edit1, form->Edit2, form->Edit3, form->StaticText2, form->StaticText3, form->StaticText4,
            form->Label1, form->Label2, form->Label3};
        QCOMPARE(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), members.size());
        for (QWidget* member : members)
            QCOMPARE(form->findChild<QWidget*>(member->objectName()), member);
        QCOMPARE(Form1, form.get());

        // The handlers and the tests' fixture both go through these: out of order, the
        // two would agree with each other and both be wrong.
        const auto [boxes, labels] = form->resultControls();
        QCOMPARE((QList<QWidget*>(boxes.begin(), boxes.end())),
            (QList<QWidget*> {form->Edit1, form->Edit2, form->Edit3}));
        QCOMPARE((QList<QWidget*>(labels.begin(), labels.end())),
            (QList<QWidget*> {form->Label1, form->Label2, form->Label3}));
    }

    void fontsFallBackToOnesThatFit()
    {
        // "MS Sans Serif" is rarely installed; a metric match must be used, never DejaVu Sans.
        QWidget bare;
        Ui::TForm1 description;
        description.setupUi(&bare);
        QCOMPARE(bare.font().family(), QStringLiteral("MS Sans Serif"));
        const QString family = QFontInfo(form->Memo1->font()).family();
        const QStringList metricMatches {QStringLiteral("MS Sans Serif"),
            QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
        QVERIFY2(metricMatches.contains(family), qPrintable(family));
    }

    // The form's font is the application's too, for the controls' own parts; error
    // boxes and menus keep the desktop's, however many forms there were.
    void errorBoxesKeepTheDesktopFont()
    {
        TForm1 second;
        const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        QCOMPARE(QApplication::font().family(), form->font().family());
        for (const char* className : {"QMessageBox", "QMenu"}) {
            const QFont font = QApplication::font(className);
            QCOMPARE(font.family(), desktop.family());
            QCOMPARE(font.pointSizeF(), desktop.pointSizeF());
        }
    }

    void windowAsDesigned()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        QVERIFY(form->isWindow());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(form->minimumSize() != form->maximumSize());
        // No window frame on this platform: the outer frame is the client area.
        QCOMPARE(form->frameGeometry(), QRect(192, 107, 516, 325));
        QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
        QVERIFY(form->autoFillBackground());
        QCOMPARE(form->font().pixelSize(), 11);
    }

    void startsFullyOnTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QRect designed(192, 107, 516, 325);
        QTest::newRow("fits: as designed") << QRect(0, 0, 1024, 768) << designed;
        QTest::newRow("exactly fits") << QRect(0, 0, 708, 432) << designed;
        QTest::newRow("a panel on the left") << QRect(200, 0, 824, 768) << QRect(200, 107, 516, 325);
        QTest::newRow("narrow: moved left") << QRect(0, 0, 682, 768) << QRect(166, 107, 516, 325);
        QTest::newRow("low: moved up") << QRect(0, 0, 1024, 400) << QRect(192, 75, 516, 325);
        QTest::newRow("too small: shrunk into it") << QRect(0, 24, 455, 232) << QRect(0, 24, 455, 232);
        QTest::newRow("second screen") << QRect(1024, 0, 800, 600) << QRect(1024, 107, 516, 325);
    }
    void startsFullyOnTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(WindowPlacement::placedWithin(QRect(192, 107, 516, 325), available), placed);
    }

    void controlsKeepTheirPlaceWhenResized()
    {
        QList<QRect> before;
        for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            before.append(control->geometry());
        form->resize(300, 200);
        form->resize(900, 700);
        QList<QRect> after;
        for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            after.append(control->geometry());
        QCOMPARE(after, before);
    }

    void resultLinesStartWithTheTrickCaptions()
    {
        const auto labels = form->resultControls().labels;
        for (std::size_t line = 0; line < labels.size(); ++line)
            QCOMPARE(labels[line]->text(), shown(trick_cases::InitialCaptions[line]));
    }

    void labelResizesFromItsLeftEdge()
    {
        AutoSizeLabel* label = form->Label2;
        const QPoint topLeft = label->pos();
        const int initialWidth = label->width();
        label->setCaption(QStringLiteral("Номер месяца рождения --2147483648"));
        QCOMPARE(label->pos(), topLeft);
        QVERIFY(label->width() > initialWidth);
        QCOMPARE(label->size(), label->sizeHint());
        label->setCaption(QStringLiteral("1"));
        QCOMPARE(label->pos(), topLeft);
        QVERIFY(label->width() < initialWidth);
    }

    void editBoxHeightFollowsItsFont()
    {
        EditBox* box = form->Edit2;
        const int smallHeight = box->height();
        QVERIFY(smallHeight < 33);
        QFont larger = box->font();
        larger.setPixelSize(30);
        box->setFont(larger);
        QVERIFY(box->height() > smallHeight);
        QCOMPARE(box->height(), box->sizeHint().height());
        QCOMPARE(box->width(), 57);
    }

    void editBoxesTakeAnyLength()
    {
        const QString longText(100000, QLatin1Char('7'));
        for (QLineEdit* box : form->resultControls().boxes) {
            box->setText(longText);
            QCOMPARE(box->text().size(), longText.size());
        }
    }

    void memoHoldsTheInstructions()
    {
        QCOMPARE(form->Memo1->toPlainText().split(QLatin1Char('\n')), InstructionLines);
        QVERIFY(!form->Memo1->isReadOnly());
        QCOMPARE(form->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(form->Memo1->tabChangesFocus());
    }

    void memoShowsEveryLineOnItsOwnRow() { QCOMPARE(firstUnreadableLine(*form->Memo1), QString()); }
};

FOKUS_TEST_MAIN(FormTest)
#include "form_test.moc"
