// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The form is designed in "MS Sans Serif" at 96 pixels per inch. That old bitmap
// face is seldom installed, and where it is, on Windows, it has the designed sizes
// only, so it is replaced by the first installed family with the same character
// widths, so that every text still fits the place it was designed for.
namespace FormFonts {

// Gives the form and its controls the installed family and the pixel heights their
// designed point sizes had at 96 pixels per inch (8 pt -> 11 px); Qt scales those
// on high-DPI screens.
void useDesignedFonts(QWidget& form);

} // namespace FormFonts
