// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The form is designed in "MS Sans Serif" at 96 pixels per inch. That old bitmap
// face is seldom installed, so it is replaced by the first installed family with
// the same character widths, so that every text still fits the place it was
// designed for.
namespace FormFonts {

// Makes the form's font, once uic sets it, the application's too: Qt's own parts of
// the controls (the memo's document, the edit boxes' text) start from the
// application's font and would otherwise resolve a family of their own. Error boxes
// and context menus keep the desktop's font. Call it before the form's setupUi().
void applicationFontFollowsForm(QWidget& form);

// Gives the form and its controls the installed family and the pixel heights their
// designed point sizes had at 96 pixels per inch (8 pt -> 11 px); Qt scales those
// on high-DPI screens.
void useDesignedFonts(QWidget& form);

} // namespace FormFonts
