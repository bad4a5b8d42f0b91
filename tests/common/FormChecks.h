// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trick/trick.h"
#include "trick_cases.h"
#include "ui/Application.h"
#include "ui/Unit1.h"

#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUtf8StringView>
#include <array>
#include <cstdint>
#include <string>

// QTRY_COMPARE for both Qt 6.4 and 6.8: Qt 6.8's macro narrows its std::chrono
// timeout to int inside the expansion, which -Wconversion rejects in our code.
#define FOKUS_TRY_COMPARE(actual, expected)                                                                  \
    do {                                                                                                     \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }));                          \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)

// The trick's texts (UTF-8) as the window shows them.
inline QString shown(const std::string& text)
{
    return QUtf8StringView(text).toString();
}
inline QStringList shown(const std::array<std::string, 3>& texts)
{
    return {shown(texts[0]), shown(texts[1]), shown(texts[2])};
}

// The result lines for a guess, in the trick's own words.
inline QStringList captionsFor(std::int32_t day, std::int32_t month, std::int32_t age)
{
    return shown(trick::GuessCaptions({day, month, age}));
}

// The first memo line that wraps or is cut off at the bottom, with what is wrong
// with it; empty when every line stands whole on its own row.
inline QString firstUnreadableLine(const QPlainTextEdit& memo)
{
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
        QTextCursor start(block);
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        if (memo.cursorRect(start).top() != memo.cursorRect(end).top())
            return block.text() + QStringLiteral(" wraps");
        if (memo.cursorRect(end).bottom() >= memo.viewport()->height())
            return block.text() + QStringLiteral(" is cut off");
    }
    return {};
}

// Runs the program's event loop with this form as it would run, returning its
// exit status; 99 if the loop has not ended after ten seconds.
inline int runUntilClosed(TForm1& form)
{
    QTimer watchdog;
    watchdog.callOnTimeout([] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    return static_cast<Application*>(QCoreApplication::instance())->run(form);
}
