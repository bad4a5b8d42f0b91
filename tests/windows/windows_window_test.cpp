// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the windows platform under wine, as Windows reports it: frame, fonts, focus.
#include "FormChecks.h"
#include "FormFixture.h"
#include "PlatformWindowChecks.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QStyle>
#include <QWindow>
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

class WindowsWindowTest : public FormFixture {
    Q_OBJECT

public:
    WindowsWindowTest()
        : FormFixture(WaitFor::Active)
    {
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        // The native style is a plugin, which a static Qt must have linked in.
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
    }

    void outerFrameIsAsDesigned()
    {
        // What Windows reports: the window rectangle, which counts the resize borders that
        // Windows 10 draws invisibly (wine draws them). Qt's frame leaves them out.
        const QRect designed(192, 107, 516, 325);
        FOKUS_TRY_COMPARE(windowRectangle(*form), designed);
        QVERIFY(designed.contains(form->frameGeometry()));
    }

    void focusStartsInTheMemo() { PlatformWindowChecks::focusStartsInTheMemo(*form); }
    void everyInstructionLineIsReadable() { PlatformWindowChecks::everyInstructionLineIsReadable(*form); }
    void resizingKeepsTheControls() { PlatformWindowChecks::resizingKeepsTheControls(*form); }
};

FOKUS_TEST_MAIN(WindowsWindowTest)
#include "windows_window_test.moc"
