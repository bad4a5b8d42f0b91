// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformWindowChecks.h"

#include "FormChecks.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

namespace PlatformWindowChecks {

void focusStartsInTheMemo(const TForm1& form)
{
    FOKUS_TRY_COMPARE(QApplication::focusWidget(), form.Memo1);
}

void everyInstructionLineIsReadable(const TForm1& form)
{
    qInfo("the instructions are set in %s", qPrintable(QFontInfo(form.Memo1->font()).family()));
    QCOMPARE(form.Memo1->blockCount(), 12);
    QCOMPARE(firstUnreadableLine(*form.Memo1), QString());
}

void resizingKeepsTheControls(TForm1& form)
{
    const QRect memo = form.Memo1->geometry();
    form.resize(700, 500);
    FOKUS_TRY_COMPARE(form.size(), QSize(700, 500));
    QCOMPARE(form.Memo1->geometry(), memo);
}

} // namespace PlatformWindowChecks
