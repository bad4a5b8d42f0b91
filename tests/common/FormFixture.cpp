// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormFixture.h"

#include "FormChecks.h"
#include "trick_cases.h"

#include <QTest>

namespace {

template <typename Controls> QStringList textsOf(const Controls& controls)
{
    QStringList texts;
    for (const auto* control : controls)
        texts.append(control->text());
    return texts;
}

} // namespace

FormFixture::FormFixture(WaitFor waitFor)
    : waitFor_(waitFor)
{
}

void FormFixture::init()
{
    QVERIFY(showNewForm());
}

void FormFixture::cleanup()
{
    form.reset();
}

bool FormFixture::showNewForm()
{
    form = std::make_unique<TForm1>();
    return showForm();
}

// As the program shows it: on X11, once the window manager has told the frame.
bool FormFixture::showForm()
{
    form->showWhenPlaced(StartState::Normal);
    return waitFor_ == WaitFor::Active ? QTest::qWaitForWindowActive(form.get())
                                       : QTest::qWaitForWindowExposed(form.get());
}

void FormFixture::fillBoxes(const QStringList& texts)
{
    const auto boxes = form->resultControls().boxes;
    for (std::size_t box = 0; box < boxes.size(); ++box)
        boxes[box]->setText(texts.at(static_cast<qsizetype>(box)));
}

void FormFixture::fillWorkedExample()
{
    fillBoxes(shown(trick_cases::WorkedExample.typed));
}

QStringList FormFixture::boxTexts() const
{
    return textsOf(form->resultControls().boxes);
}

QStringList FormFixture::labelTexts() const
{
    return textsOf(form->resultControls().labels);
}
