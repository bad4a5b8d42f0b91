// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window first appears, from what Windows tells the program about its start.
#include "TestMain.h"
#include "ui/StartState.h"

#include <QTest>

Q_DECLARE_METATYPE(StartState)

namespace {

// The Windows values, written out: the table must not be read off the code it checks.
constexpr std::uint32_t UseShowWindow = 0x1;
constexpr std::uint32_t UseStdHandles = 0x100;
enum : std::uint16_t {
    Hide = 0,
    ShowNormal = 1,
    ShowMinimised = 2,
    ShowMaximised = 3,
    ShowNotActivated = 4,
    Show = 5,
    Minimise = 6,
    ShowMinimisedNotActivated = 7,
    ShowNA = 8,
    Restore = 9,
    ShowDefault = 10,
    ForceMinimise = 11,
};

} // namespace

// Names, not numbers, in a failure message.
static char* toString(StartState state)
{
    switch (state) {
    case StartState::Normal:
        return qstrdup("Normal");
    case StartState::Maximised:
        return qstrdup("Maximised");
    case StartState::MinimisedNotActivated:
        return qstrdup("MinimisedNotActivated");
    }
    return qstrdup("(not a StartState)");
}

class StartStateTest : public QObject {
    Q_OBJECT

private slots:
    void startState_data()
    {
        QTest::addColumn<std::uint32_t>("flags");
        QTest::addColumn<std::uint16_t>("showWindow");
        QTest::addColumn<StartState>("state");

        QTest::newRow("maximised") << UseShowWindow << std::uint16_t {ShowMaximised} << StartState::Maximised;
        QTest::newRow("minimised, not activated")
            << UseShowWindow << std::uint16_t {ShowMinimisedNotActivated}
            << StartState::MinimisedNotActivated;
        QTest::newRow("other flags beside")
            << (UseShowWindow | UseStdHandles) << std::uint16_t {ShowMaximised} << StartState::Maximised;

        // Without the flag the value is whatever the starter left there.
        QTest::newRow("maximised, flag unset")
            << std::uint32_t {0} << std::uint16_t {ShowMaximised} << StartState::Normal;
        QTest::newRow("minimised, flag unset")
            << UseStdHandles << std::uint16_t {ShowMinimisedNotActivated} << StartState::Normal;
        QTest::newRow("nothing asked") << std::uint32_t {0} << std::uint16_t {0} << StartState::Normal;

        // Every other show value opens the window as designed: a hidden start would leave no way in.
        const std::pair<const char*, std::uint16_t> others[]
            = {{"hide", Hide}, {"normal", ShowNormal}, {"minimised, activated", ShowMinimised},
                {"not activated", ShowNotActivated}, {"show", Show}, {"minimise", Minimise},
                {"show, no activation", ShowNA}, {"restore", Restore}, {"default", ShowDefault},
                {"force minimise", ForceMinimise}, {"past the last value", 12}, {"largest value", 0xffff}};
        for (const auto& [name, value] : others)
            QTest::newRow(name) << UseShowWindow << value << StartState::Normal;
    }
    void startState()
    {
        QFETCH(std::uint32_t, flags);
        QFETCH(std::uint16_t, showWindow);
        QFETCH(StartState, state);
        QCOMPARE(startStateFor(flags, showWindow), state);
    }
};

FOKUS_TEST_MAIN(StartStateTest)
#include "start_state_test.moc"
