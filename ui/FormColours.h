// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QObject>
#include <utility>
#include <vector>

class QWidget;

// The form's colours: the theme's button face behind everything, and the
// designed navy of the captions for as long as it stays readable there. On a
// dark theme a caption keeps its hue but is lightened until it reads at
// 4.5 : 1 (WCAG AA). When the theme changes, the whole form follows it.
class FormColours : public QObject {
    Q_OBJECT

public:
    static constexpr double MinimumContrast = 4.5;
    // What a changed colour aims at: anti-aliased glyphs seldom reach their full
    // colour, so the text as painted needs some room above the minimum.
    static constexpr double AdjustedContrast = 5.0;

    // Keeps the designed text colours of the form's direct children as they are now.
    explicit FormColours(QWidget& form);

    // The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
    static double contrastRatio(const QColor& a, const QColor& b);

    // The designed colour where it reads on the background; else the same hue made
    // lighter or darker, whichever way there is room, until it reads at AdjustedContrast.
    static QColor readableOn(const QColor& designed, const QColor& background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget& form_;
    std::vector<std::pair<QWidget*, QColor>> designedTexts_;
};
