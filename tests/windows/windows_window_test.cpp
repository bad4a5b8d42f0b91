// The window on the windows platform under wine, as Windows reports it: frame, fonts, focus.
#include "FormChecks.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QFontInfo>
#include <QStyle>
#include <QWindow>
#include <memory>
#include <windows.h>

namespace {

// The outer frame as Windows itself has it: the window rectangle, title bar and borders included.
QRect windowRectangle(const QWidget& window)
{
    RECT rect {};
    GetWindowRect(reinterpret_cast<HWND>(window.winId()), &rect);
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

} // namespace

class WindowsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        // The native style is a plugin, which a static Qt must have linked in.
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
    }

    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void outerFrameIsAsDesigned()
    {
        // What Windows reports: the window rectangle, which counts the resize borders that
        // Windows 10 draws invisibly (wine draws them). Qt's frame leaves them out.
        const QRect designed(192, 107, 516, 325);
        // The comparison after the wait shows the rectangle, as QTRY_COMPARE would: its macro
        // narrows Qt 6.8's std::chrono timeout to int, which -Wconversion rejects.
        static_cast<void>(QTest::qWaitFor([&] { return windowRectangle(*form) == designed; }));
        QCOMPARE(windowRectangle(*form), designed);
        QVERIFY(designed.contains(form->frameGeometry()));
    }

    void focusStartsInTheMemo()
    {
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->Memo1; }));
    }

    void everyInstructionLineIsReadable()
    {
        qInfo("the instructions are set in %s", qPrintable(QFontInfo(form->Memo1->font()).family()));
        QCOMPARE(form->Memo1->blockCount(), 12);
        QCOMPARE(firstUnreadableLine(*form->Memo1), QString());
    }

    void resizingKeepsTheControls()
    {
        const QRect memo = form->Memo1->geometry();
        form->resize(700, 500);
        static_cast<void>(QTest::qWaitFor([&] { return form->size() == QSize(700, 500); }));
        QCOMPARE(form->size(), QSize(700, 500));
        QCOMPARE(form->Memo1->geometry(), memo);
    }

private:
    std::unique_ptr<TForm1> form;
};

FOKUS_TEST_MAIN(WindowsWindowTest)
#include "windows_window_test.moc"
