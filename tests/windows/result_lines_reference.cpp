// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The form showing the worked example's result lines, set directly: what fokus.exe must
// look like once a person has typed the example. The end-to-end script compares the two
// pictures, the one way to read text that Qt draws itself from outside the program.
#include "FormChecks.h"
#include "trick_cases.h"
#include "ui/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    TForm1 form;
    form.setWindowTitle(QStringLiteral("reference"));
    const QStringList captions = shown(trick_cases::WorkedExample.captions);
    const auto lines = form.resultControls().labels;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        lines[line]->setText(captions[static_cast<qsizetype>(line)]);
        lines[line]->adjustSize(); // as the form does with a caption it shows
    }
    return application.run(form);
}
