// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Thousands of random keys, texts, pastes and clicks on the real form, from a
// fixed seed. After every step the result lines show either their initial
// captions or exactly what the trick makes of the boxes at the last good "Начало".
// A hang is left to CTest's timeout: no step is timed here.
#include "FormChecks.h"
#include "FormFixture.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "trick/trick.h"
#include "ui/Unit1.h"

#include <QClipboard>
#include <array>
#include <cstdint>
#include <random>

namespace {

constexpr std::uint64_t Seed = 20261222;
constexpr int Steps = 4000;

// Pastes of megabytes; a tenth of that under the sanitizers, which make the
// line edit's layout of a long text many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t HugePaste = 100'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::uint64_t HugePaste = 100'000;
#else
constexpr std::uint64_t HugePaste = 1'000'000;
#endif
#else
constexpr std::uint64_t HugePaste = 1'000'000;
#endif

// Characters a person might type or paste, the awkward ones included.
const QStringList Alphabet {QStringLiteral("0123456789"), QStringLiteral("  +-$xX0"),
    QStringLiteral("abcdefABCDEF"), QStringLiteral("абвгдеёжзЯ"), QStringLiteral("\t\n\r"),
    QStringLiteral("٠١٢٣４５６"), QStringLiteral("\u00a0\u200b\u202e\u0301"), QStringLiteral("漢字かな"),
    QStringLiteral("\U0001F600\U0001D7D8"), QStringLiteral("<b>&amp;%s%n'\"\\")};

QStringList expectedFor(const QStringList& boxes, const QStringList& showing)
{
    try {
        std::array<std::int32_t, 3> results {};
        for (std::size_t i = 0; i < results.size(); ++i) {
            const QByteArray text = boxes.at(static_cast<qsizetype>(i)).toUtf8();
            results[i] = trick::ParseResult(
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        }
        const auto captions
            = trick::GuessCaptions(trick::GuessFromResults(results[0], results[1], results[2]));
        return shown(captions);
    } catch (const trick::EConvertError&) {
        return showing;
    }
}

} // namespace

class MonkeyTest : public FormFixture {
    Q_OBJECT

private slots:
    void init()
    {
        FormFixture::init();
        initialCaptions = labelTexts();
        expected = initialCaptions;
        // Connected after the form's own handlers, so these run once the labels are set.
        connect(form->Button1, &QAbstractButton::clicked, this,
            [this] { expected = expectedFor(boxTexts(), expected); });
        connect(form->Button2, &QAbstractButton::clicked, this, [this] { expected = initialCaptions; });
    }

    void randomUse()
    {
        std::mt19937_64 random(Seed);
        ModalBoxWatcher boxes;
        int starts = 0;
        int exits = 0;
        for (int step = 0; step < Steps; ++step) {
            act(random, starts, exits);
            QCOMPARE(labelTexts(), expected);
            if (!form->isVisible()) {
                QCOMPARE(boxTexts(), (QStringList {QString(), QString(), QString()}));
                QVERIFY(showForm());
            }
        }
        qInfo("%d steps, %d presses of Начало, %d error boxes, %d exits", Steps, starts,
            static_cast<int>(boxes.seen.size()), exits);
        QVERIFY(starts > 100);
        QVERIFY(!boxes.seen.isEmpty());
    }

private:
    void act(std::mt19937_64& random, int& starts, int& exits)
    {
        const auto pick = [&random](std::uint64_t n) { return random() % n; };
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            typeText(focused, randomText(random, 1 + pick(6)));
            break;
        case 3:
            QTest::keyClick(focused, Qt::Key_Tab, pick(2) ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case 4:
            QTest::keyClick(focused, pick(2) ? Qt::Key_Return : Qt::Key_Space);
            break;
        case 5:
            QTest::keyClick(focused, pick(2) ? Qt::Key_Backspace : Qt::Key_Escape);
            break;
        case 6:
            clickAnywhere(random);
            break;
        case 7:
        case 8:
            fillWithNumbers(random);
            ++starts;
            form->Button1->click();
            break;
        case 9:
            ++starts;
            form->Button1->click();
            break;
        case 10:
            starts += paste(random) ? 1 : 0;
            break;
        default:
            if (pick(40) == 0) {
                ++exits;
                form->Button2->click();
            } else {
                QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
            }
            break;
        }
    }

    QString randomText(std::mt19937_64& random, std::uint64_t length)
    {
        QString text;
        for (std::uint64_t i = 0; i < length; ++i) {
            const QString& pool
                = Alphabet.at(static_cast<qsizetype>(random() % static_cast<std::uint64_t>(Alphabet.size())));
            qsizetype at = static_cast<qsizetype>(random() % static_cast<std::uint64_t>(pool.size()));
            if (pool.at(at).isLowSurrogate())
                --at;
            text += pool.at(at);
            if (pool.at(at).isHighSurrogate())
                text += pool.at(at + 1);
        }
        return text;
    }

    void typeText(QWidget* target, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }

    void clickAnywhere(std::mt19937_64& random)
    {
        const QPoint at(static_cast<int>(random() % static_cast<std::uint64_t>(form->width())),
            static_cast<int>(random() % static_cast<std::uint64_t>(form->height())));
        QWidget* target = form->childAt(at);
        if (!target)
            target = form.get();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form.get(), at));
    }

    void fillWithNumbers(std::mt19937_64& random)
    {
        const std::array<QString, 6> edges {QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
            QStringLiteral("$FFFFFFFF"), QStringLiteral("0"), QStringLiteral("-1"),
            QStringLiteral("x7FFFFFFF")};
        for (QLineEdit* box : {form->Edit1, form->Edit2, form->Edit3}) {
            if (random() % 2)
                box->setText(edges.at(random() % edges.size()));
            else
                box->setText(QString::number(static_cast<std::int32_t>(random() % 200) - 100));
        }
    }

    // Returns whether it pressed "Начало".
    bool paste(std::mt19937_64& random)
    {
        // Mostly short texts; a few times megabytes. Those are Latin: QLineEdit lays
        // out its whole line on every change, and mixed scripts make that take seconds.
        const bool huge = hugePastesLeft > 0 && random() % 16 == 0;
        hugePastesLeft -= huge ? 1 : 0;
        const std::uint64_t length = huge ? HugePaste + random() % (2 * HugePaste) : 1 + random() % 40;
        QString text = huge ? QStringLiteral("  -$12x3F0%1a").arg(random()) : randomText(random, length);
        while (static_cast<std::uint64_t>(text.size()) < length)
            text += text;
        QApplication::clipboard()->setText(text);
        auto* box = std::array<QLineEdit*, 3> {form->Edit1, form->Edit2, form->Edit3}.at(random() % 3);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (!huge)
            return false;
        form->Button1->click();
        box->clear(); // keeps the following keystrokes cheap
        return true;
    }

    QStringList initialCaptions;
    QStringList expected;
    int hugePastesLeft = 6;
};

FOKUS_TEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
