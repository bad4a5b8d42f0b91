// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Readable on every theme: the designed navy where it reads, a lighter navy on a
// dark theme, and the whole form following a change of theme while it runs.
#include "FormChecks.h"
#include "FormFixture.h"
#include "TestMain.h"
#include "ui/FormColours.h"
#include "ui/Unit1.h"

#include <QHash>
#include <QPalette>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

const QColor Navy(0, 0, 128);

QPalette darkPalette()
{
    QPalette dark(QColor(Qt::white), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50),
        QColor(0x20, 0x20, 0x20), QColor(0x2a, 0x2a, 0x2a), QColor(Qt::white), QColor(Qt::white),
        QColor(0x2a, 0x2a, 0x2a), QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return dark;
}

struct TextArea {
    QWidget* widget;
    QRect area; // where the text is drawn, in the widget
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

// What each control draws its text on. Buttons and boxes: inside their frame.
QList<TextArea> textAreas(TForm1& form)
{
    QList<TextArea> areas;
    for (QLabel* label : form.findChildren<QLabel*>())
        areas.append({label, label->rect(), QPalette::WindowText, QPalette::Window});
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
        areas.append({box, box->rect().adjusted(3, 3, -3, -3), QPalette::Text, QPalette::Base});
    for (QPushButton* button : form.findChildren<QPushButton*>())
        areas.append({button, button->rect().adjusted(6, 5, -6, -5), QPalette::ButtonText, QPalette::Button});
    areas.append({form.Memo1, form.Memo1->rect().adjusted(3, 3, -3, -3), QPalette::Text, QPalette::Base});
    return areas;
}

// The colour filling most of the picture, and the drawn one nearest to `text`.
std::pair<QColor, QColor> paintedColours(const QImage& picture, const QColor& text)
{
    QHash<QRgb, int> counts;
    QRgb nearest = 0;
    int nearestDistance = INT_MAX;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            ++counts[pixel];
            const int distance = std::abs(qRed(pixel) - text.red()) + std::abs(qGreen(pixel) - text.green())
                + std::abs(qBlue(pixel) - text.blue());
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = pixel;
            }
        }
    }
    QRgb most = 0;
    int mostCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            mostCount = it.value();
            most = it.key();
        }
    }
    return {QColor(most), QColor(nearest)};
}

} // namespace

// Each test makes its form itself: some set the theme before it starts.
class ThemeTest : public FormFixture {
    Q_OBJECT

private slots:
    void init() { lightPalette = QApplication::palette(); }
    void cleanup()
    {
        FormFixture::cleanup();
        QApplication::setPalette(lightPalette);
    }

    void readableOn_data()
    {
        QTest::addColumn<QColor>("designed");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        QTest::newRow("navy on a light button face") << Navy << QColor(0xef, 0xef, 0xef) << true;
        QTest::newRow("navy on Windows' button face") << Navy << QColor(0xf0, 0xf0, 0xf0) << true;
        QTest::newRow("navy on a dark grey") << Navy << QColor(0x35, 0x35, 0x35) << false;
        QTest::newRow("navy on black") << Navy << QColor(Qt::black) << false;
        QTest::newRow("navy on navy") << Navy << Navy << false;
        QTest::newRow("yellow on white") << QColor(Qt::yellow) << QColor(Qt::white) << false;
        QTest::newRow("mid grey on mid grey")
            << QColor(0x80, 0x80, 0x80) << QColor(0x77, 0x77, 0x77) << false;
    }
    void readableOn()
    {
        QFETCH(QColor, designed);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const QColor readable = FormColours::readableOn(designed, background);
        QVERIFY2(FormColours::contrastRatio(readable, background) >= FormColours::MinimumContrast,
            qPrintable(readable.name()));
        QCOMPARE(readable == designed, kept);
        if (!kept && designed.hslSaturation() > 0 && readable.hslSaturation() > 0)
            QCOMPARE(readable.hslHue(), designed.hslHue());
    }

    void contrastRatio()
    {
        QCOMPARE(FormColours::contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(FormColours::contrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(FormColours::contrastRatio(Navy, Navy), 1.0);
        // Navy on the light button face, as the window has always looked.
        QVERIFY(qAbs(FormColours::contrastRatio(Navy, QColor(0xef, 0xef, 0xef)) - 13.92) < 0.01);
    }

    void lightThemeLooksAsDesigned()
    {
        QVERIFY(showFilledForm());
        for (QLabel* label : form->findChildren<QLabel*>())
            QCOMPARE(label->palette().color(QPalette::WindowText), Navy);
        QCOMPARE(form->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    }

    void everyTextReadsOnADarkTheme_data()
    {
        QTest::addColumn<bool>("whileRunning");
        QTest::newRow("started dark") << false;
        QTest::newRow("changed to dark while running") << true;
    }
    void everyTextReadsOnADarkTheme()
    {
        QFETCH(bool, whileRunning);
        if (!whileRunning)
            QApplication::setPalette(darkPalette());
        QVERIFY(showFilledForm());
        if (whileRunning)
            QApplication::setPalette(darkPalette());
        checkEveryTextReads(QColor(0x35, 0x35, 0x35));
    }

    void backToLightRestoresTheDesign()
    {
        QVERIFY(showFilledForm());
        QApplication::setPalette(darkPalette());
        FOKUS_TRY_COMPARE(form->palette().color(QPalette::Window), darkPalette().color(QPalette::Button));
        QApplication::setPalette(lightPalette);
        FOKUS_TRY_COMPARE(form->palette().color(QPalette::Window), lightPalette.color(QPalette::Button));
        for (QLabel* label : form->findChildren<QLabel*>())
            QCOMPARE(label->palette().color(QPalette::WindowText), Navy);
        checkEveryTextReads(lightPalette.color(QPalette::Button));
    }

private:
    // The form with the worked example in its boxes, so that they show text too.
    [[nodiscard]] bool showFilledForm()
    {
        if (!showNewForm())
            return false;
        fillWorkedExample();
        return true;
    }

    // Every text, from the palette and as painted, reads at 4.5 : 1 or better, and
    // the form behind the captions is the theme's button face (once the form has
    // heard of the theme, in the event loop). Called last: a failed check ends only
    // this function.
    void checkEveryTextReads(const QColor& buttonFace)
    {
        FOKUS_TRY_COMPARE(form->palette().color(QPalette::Window), buttonFace);
        const QImage window = form->grab().toImage();
        QCOMPARE(QColor(window.pixel(4, window.height() - 4)), buttonFace);
        for (const TextArea& area : textAreas(*form)) {
            const QString name = area.widget->objectName();
            const QPalette palette = area.widget->palette();
            const QColor text = palette.color(area.text);
            const QColor background
                = area.background == QPalette::Window ? buttonFace : palette.color(area.background);
            QVERIFY2(FormColours::contrastRatio(text, background) >= FormColours::MinimumContrast,
                qPrintable(QStringLiteral("%1: %2 on %3").arg(name, text.name(), background.name())));

            const QImage picture = area.widget->grab(area.area).toImage();
            const auto [paintedBackground, paintedText] = paintedColours(picture, text);
            QVERIFY2(
                FormColours::contrastRatio(paintedText, paintedBackground) >= FormColours::MinimumContrast,
                qPrintable(QStringLiteral("%1 painted %2 on %3")
                               .arg(name, paintedText.name(), paintedBackground.name())));
        }
    }

    QPalette lightPalette;
};

FOKUS_TEST_MAIN(ThemeTest)
#include "theme_test.moc"
