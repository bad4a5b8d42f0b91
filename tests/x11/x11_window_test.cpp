// The window on a real X server with a window manager: frame, fonts, focus.
#include "FormChecks.h"
#include "TestMain.h"
#include "ui/OuterFrameFitter.h"
#include "ui/Unit1.h"

#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

const QRect Designed(192, 107, 516, 325);

bool near(const QRect& actual, const QRect& expected, int slack)
{
    return std::abs(actual.left() - expected.left()) <= slack
        && std::abs(actual.top() - expected.top()) <= slack
        && std::abs(actual.width() - expected.width()) <= slack
        && std::abs(actual.height() - expected.height()) <= slack;
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class X11WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // The designed frame where the screen has room for it; else moved, and on a
    // very small screen shrunk, so that all of it is on the screen.
    void outerFrameIsPlacedOnTheScreen()
    {
        const QRect available = form->screen()->availableGeometry();
        const QRect expected = OuterFrameFitter::placedWithin(Designed, available);
        // At a fractional scale, logical pixels round to whole device pixels.
        const int slack = std::floor(form->devicePixelRatioF()) == form->devicePixelRatioF() ? 0 : 1;
        const auto placed = [&] { return near(form->frameGeometry(), expected, slack); };
        QTRY_VERIFY_WITH_TIMEOUT(placed(), 10000);
        QVERIFY2(available.contains(form->frameGeometry()), qPrintable(describe(form->frameGeometry())));
        const QMargins frame = form->windowHandle()->frameMargins();
        QVERIFY2(!frame.isNull(), "the window manager reported no frame");
        QVERIFY(near(form->geometry(), expected.marginsRemoved(frame), slack));
    }

    // QT_SCALE_FACTOR scales the whole form: every control keeps its designed
    // place in logical pixels, and the fonts grow with it.
    void scaledAsAWhole()
    {
        const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
            : 1.0;
        QCOMPARE(form->devicePixelRatioF(), scale);
        QCOMPARE(form->Memo1->geometry(), QRect(16, 40, 129, 169));
        QCOMPARE(form->Button2->geometry(), QRect(24, 256, 89, 25));
        QCOMPARE(form->Label3->pos(), QPoint(168, 248));
    }

    void focusStartsInTheMemo() { QTRY_COMPARE(QApplication::focusWidget(), form->Memo1); }

    void everyInstructionLineIsReadable()
    {
        QCOMPARE(form->Memo1->blockCount(), 12);
        QCOMPARE(firstUnreadableLine(*form->Memo1), QString());
    }

    void resizingKeepsTheControls()
    {
        const QRect memo = form->Memo1->geometry();
        form->resize(700, 500);
        QTRY_COMPARE(form->size(), QSize(700, 500));
        QCOMPARE(form->Memo1->geometry(), memo);
    }

private:
    std::unique_ptr<TForm1> form;
};

FOKUS_TEST_MAIN(X11WindowTest)
#include "x11_window_test.moc"
