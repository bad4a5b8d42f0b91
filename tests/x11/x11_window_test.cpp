// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a real X server with a window manager: frame, fonts, focus.
#include "FormFixture.h"
#include "PlatformWindowChecks.h"
#include "TestMain.h"
#include "ui/Unit1.h"
#include "ui/WindowPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QDebug>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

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

// Records what the X server tells the program about its windows, in order.
class XEventLog : public QAbstractNativeEventFilter {
public:
    struct Entry {
        std::uint8_t type;
        xcb_window_t window;
        xcb_atom_t atom;
    };

    XEventLog() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~XEventLog() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    XEventLog(const XEventLog&) = delete;
    XEventLog& operator=(const XEventLog&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            entries.push_back(
                {XCB_MAP_NOTIFY, static_cast<const xcb_map_notify_event_t*>(message)->window, 0});
            break;
        case XCB_CONFIGURE_NOTIFY:
            entries.push_back(
                {XCB_CONFIGURE_NOTIFY, static_cast<const xcb_configure_notify_event_t*>(message)->window, 0});
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
            entries.push_back({XCB_PROPERTY_NOTIFY, changed->window, changed->atom});
            break;
        }
        default:
            break;
        }
        return false;
    }

    std::vector<Entry> entries;
};

// Records what the program logs of its window's frame (fokus.frame), and passes it on.
class FrameLog {
public:
    FrameLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("fokus.frame.debug=true"));
        current = this;
        previous = qInstallMessageHandler(&FrameLog::record);
    }
    ~FrameLog()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // What the frame was taken to be when the window was about to be mapped.
    QStringList beforeTheMap() const { return lines.filter(QStringLiteral("frame before the map:")); }

    static QString beforeTheMapLine(const QMargins& frame)
    {
        QString line;
        QDebug(&line) << "frame before the map:" << frame;
        return line.trimmed();
    }

    QStringList lines;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (current && qstrcmp(context.category, "fokus.frame") == 0)
            current->lines.append(message);
        if (previous)
            previous(type, context, message);
    }

    static inline FrameLog* current = nullptr;
    static inline QtMessageHandler previous = nullptr;
};

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

} // namespace

class X11WindowTest : public FormFixture {
    Q_OBJECT

public:
    X11WindowTest()
        : FormFixture(WaitFor::Active)
    {
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // The log starts before the form, to see all that happens to its window.
    void init()
    {
        events = std::make_unique<XEventLog>();
        frameLog = std::make_unique<FrameLog>();
        FormFixture::init();
    }
    void cleanup()
    {
        FormFixture::cleanup();
        frameLog.reset();
        events.reset();
    }

    // The window manager tells the frame before the map, so the window is mapped
    // once at its final geometry and never configured again: it does not jump. Where
    // its answer came after the wait for it, the window is mapped at the designed place
    // and fitted once, when the frame is told.
    void mappedOnceAtItsFinalGeometry()
    {
        if (qEnvironmentVariable("FOKUS_FRAME_TOLD") == QLatin1String("after the map"))
            QSKIP("this window manager tells the frame only after the map: the window is fitted then");
        const auto window = static_cast<xcb_window_t>(form->winId());
        const QStringList before = frameLog->beforeTheMap();
        QCOMPARE(before.size(), 1);
        const bool toldLate = before.first() == FrameLog::beforeTheMapLine(QMargins());
        const auto mapsAndConfigures = [&] {
            int maps = 0;
            int configuresAfterTheMap = 0;
            for (const auto& entry : events->entries) {
                if (entry.window != window)
                    continue;
                maps += entry.type == XCB_MAP_NOTIFY ? 1 : 0;
                configuresAfterTheMap += entry.type == XCB_CONFIGURE_NOTIFY && maps > 0 ? 1 : 0;
            }
            return std::pair(maps, configuresAfterTheMap);
        };
        if (toldLate)
            QVERIFY2(QTest::qWaitFor([&] { return mapsAndConfigures().second > 0; }, 10000),
                "the frame told after the map was never fitted");
        // A change of our own after everything so far: once its event is in, so is
        // every earlier one about the window.
        auto* connection = ::connection();
        const QByteArray name("FOKUS_TEST_MARKER");
        auto* reply = xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
            nullptr);
        QVERIFY(reply);
        const xcb_atom_t marker = reply->atom;
        std::free(reply);
        const std::uint32_t value = 1;
        xcb_change_property(
            connection, XCB_PROP_MODE_REPLACE, window, marker, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(connection);
        const auto markerSeen = [&] {
            return std::any_of(
                events->entries.begin(), events->entries.end(), [&](const XEventLog::Entry& entry) {
                    return entry.type == XCB_PROPERTY_NOTIFY && entry.window == window
                        && entry.atom == marker;
                });
        };
        QVERIFY(QTest::qWaitFor(markerSeen, 10000));

        const auto [maps, configuresAfterTheMap] = mapsAndConfigures();
        QCOMPARE(maps, 1);
        QCOMPARE(configuresAfterTheMap, toldLate ? 1 : 0);
        const QRect expected = WindowPlacement::placedWithin(Designed, form->screen()->availableGeometry());
        QVERIFY2(
            near(form->frameGeometry(), expected, pixelSlack()), qPrintable(describe(form->frameGeometry())));
    }

    // The manager stopped before the request for the frame reaches it, until the program
    // has asked for the map: its answer comes after the wait for it.
    void mappedOnceWhenTheFrameIsToldLate()
    {
        if (qEnvironmentVariable("FOKUS_FRAME_TOLD") == QLatin1String("after the map"))
            QSKIP("this window manager tells the frame only after the map: the window is fitted then");
        bool isNumber = false;
        const auto manager = static_cast<pid_t>(qEnvironmentVariableIntValue("FOKUS_WM_PID", &isNumber));
        QVERIFY2(
            isNumber && manager > 0, "no window manager to hold back (FOKUS_WM_PID): run inside x-session");
        form.reset();
        events = std::make_unique<XEventLog>();
        frameLog->lines.clear();
        QVERIFY(::kill(manager, SIGSTOP) == 0);
        auto resume = qScopeGuard([manager] { ::kill(manager, SIGCONT); });
        form = std::make_unique<TForm1>();
        form->showWhenPlaced(StartState::Normal);
        QVERIFY(QTest::qWaitFor([&] { return form->isVisible(); }, 10000));
        xcb_flush(connection());
        resume.dismiss();
        QVERIFY(::kill(manager, SIGCONT) == 0);
        QCOMPARE(frameLog->beforeTheMap(), QStringList {FrameLog::beforeTheMapLine(QMargins())});
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        mappedOnceAtItsFinalGeometry();
    }

    // The designed frame where the screen has room for it; else moved, and on a
    // very small screen shrunk, so that all of it is on the screen.
    void outerFrameIsPlacedOnTheScreen()
    {
        const QRect available = form->screen()->availableGeometry();
        const QRect expected = WindowPlacement::placedWithin(Designed, available);
        const int slack = pixelSlack();
        const auto placed = [&] { return near(form->frameGeometry(), expected, slack); };
        QVERIFY2(QTest::qWaitFor(placed, 10000), qPrintable(describe(form->frameGeometry())));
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

    void focusStartsInTheMemo() { PlatformWindowChecks::focusStartsInTheMemo(*form); }
    void everyInstructionLineIsReadable() { PlatformWindowChecks::everyInstructionLineIsReadable(*form); }
    void resizingKeepsTheControls() { PlatformWindowChecks::resizingKeepsTheControls(*form); }

private:
    // At a fractional scale, logical pixels round to whole device pixels.
    int pixelSlack() const
    {
        return std::floor(form->devicePixelRatioF()) == form->devicePixelRatioF() ? 0 : 1;
    }

    std::unique_ptr<XEventLog> events;
    std::unique_ptr<FrameLog> frameLog;
};

FOKUS_TEST_MAIN(X11WindowTest)
#include "x11_window_test.moc"
