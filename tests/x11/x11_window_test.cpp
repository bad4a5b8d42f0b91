// The window on a real X server with a window manager: frame, fonts, focus.
#include "FormChecks.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QScreen>
#include <QWindow>
#include <memory>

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

    void outerFrameIsAsDesigned()
    {
        const QRect designed(192, 107, 516, 325);
        QTRY_COMPARE(form->frameGeometry(), designed);
        const QMargins frame = form->windowHandle()->frameMargins();
        QVERIFY2(!frame.isNull(), "the window manager reported no frame");
        QCOMPARE(form->geometry(), designed.marginsRemoved(frame));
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
