// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1.h"

#include "trick/trick.h"
#include "ui/Accessibility.h"
#include "ui/EventBinding.h"
#include "ui/FormColours.h"
#include "ui/FormFonts.h"
#include "ui/WindowPlacement.h"

#include <QByteArray>
#include <QUtf8StringView>
#include <cstddef>
#include <string_view>

TForm1* Form1 = nullptr;

namespace {

// The designed outer frame, kept in the form description as the form's
// geometry and two dynamic properties (uic applies only the size).
QRect designedOuterFrame(const QWidget& form)
{
    return {
        form.property("outerLeft").toInt(), form.property("outerTop").toInt(), form.width(), form.height()};
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    FormFonts::applicationFontFollowsForm(*this);
    setupUi(this);
    FormFonts::useDesignedFonts(*this);
    new FormColours(*this);
    // The form description leaves the result lines empty: their captions are the trick's.
    showInitialCaptions();
    placement_ = new WindowPlacement(*this, designedOuterFrame(*this));

    bindClick(*Button1, *this, &TForm1::Button1Click);
    bindClick(*Button2, *this, &TForm1::Button2Click);
    Memo1->setFocus(Qt::OtherFocusReason);
    Form1 = this;
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::showWhenPlaced(StartState start)
{
    placement_->showWhenPlaced(start);
}

void TForm1::Button2Click(QObject* /*Sender*/)
{
    for (EditBox* box : resultControls().boxes)
        box->setText(QString());
    showInitialCaptions();
    close();
}

void TForm1::Button1Click(QObject* /*Sender*/)
{
    const ResultControls controls = resultControls();
    // Each box is read only when the trick comes to it; its text is kept until the next one is.
    QByteArray typed;
    const auto captions = trick::captionsFromBoxes([&controls, &typed](std::size_t box) {
        typed = controls.boxes[box]->text().toUtf8();
        return std::string_view(typed.constData(), static_cast<std::size_t>(typed.size()));
    });
    QStringList shown;
    for (std::size_t line = 0; line < controls.labels.size(); ++line) {
        shown.append(QUtf8StringView(captions[line]).toString());
        controls.labels[line]->setCaption(shown.back());
    }
    Accessibility::announce(*this, shown.join(QStringLiteral(", ")));
}

void TForm1::showInitialCaptions()
{
    const auto labels = resultControls().labels;
    for (std::size_t line = 0; line < labels.size(); ++line)
        labels[line]->setCaption(QUtf8StringView(trick::ResultLines[line].InitialCaption).toString());
}
