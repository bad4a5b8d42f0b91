// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FormColours.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr QPalette::ColorGroup Groups[] {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](float channel) {
        const double c = channel;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

// A colour of the given hue and saturation, at a lightness between 0 and 1.
QColor atLightness(const QColor& hueOf, double lightness)
{
    return QColor::fromHslF(hueOf.hslHueF(), hueOf.hslSaturationF(), static_cast<float>(lightness));
}

} // namespace

FormColours::FormColours(QWidget& form)
    : QObject(&form)
    , form_(form)
{
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
            designedTexts_.emplace_back(
                child, child->palette().color(QPalette::Active, QPalette::WindowText));
    }
    apply();
    // Qt posts each window the news of a new application palette, the theme's.
    form.installEventFilter(this);
}

double FormColours::contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor FormColours::readableOn(const QColor& designed, const QColor& background)
{
    if (contrastRatio(designed, background) >= MinimumContrast)
        return designed;
    const bool lighten = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    // Lightness is monotonic in luminance for a fixed hue: halve the interval
    // between the designed lightness and the extreme until the step is invisible.
    double readable = lighten ? 1.0 : 0.0;
    double unreadable = static_cast<double>(designed.toHsl().lightnessF());
    for (int step = 0; step < 16; ++step) {
        const double middle = (readable + unreadable) / 2;
        if (contrastRatio(atLightness(designed, middle), background) >= AdjustedContrast)
            readable = middle;
        else
            unreadable = middle;
    }
    return atLightness(designed, readable);
}

bool FormColours::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form_ && event->type() == QEvent::ApplicationPaletteChange)
        apply();
    return QObject::eventFilter(watched, event);
}

// Only the roles set here are the form's own; all others keep following the
// application's palette, so a theme change reaches them too. The button face goes
// through the Window role: setBackgroundRole(Button) would switch the children's
// text to ButtonText as well.
void FormColours::apply()
{
    const QPalette theme = QApplication::palette();
    QPalette background;
    for (const auto group : Groups)
        background.setBrush(group, QPalette::Window, theme.brush(group, QPalette::Button));
    form_.setPalette(background);
    form_.setAutoFillBackground(true);

    for (const auto& [widget, designed] : designedTexts_) {
        QPalette text = widget->palette();
        for (const auto group : Groups)
            text.setColor(
                group, QPalette::WindowText, readableOn(designed, background.color(group, QPalette::Window)));
        widget->setPalette(text);
    }
}
