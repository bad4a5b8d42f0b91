#pragma once

class QWidget;

// The form is designed in "MS Sans Serif" at 96 pixels per inch. Elsewhere
// that family is replaced by one with the same character widths, so that
// every text still fits the place it was designed for.
namespace FormFonts {

void registerSubstitutes();

// Turns the designed point sizes into the pixel heights they had at
// 96 pixels per inch (8 pt -> 11 px); Qt scales those on high-DPI screens.
void useDesignedPixelSizes(QWidget& form);

} // namespace FormFonts
