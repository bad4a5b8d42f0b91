// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FormFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>
#include <cmath>

namespace FormFonts {

namespace {

const QString DesignedFamily = QStringLiteral("MS Sans Serif");
constexpr double DesignedPixelsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;

// The first installed family with the designed face's widths. Windows maps the old
// bitmap face to "Microsoft Sans Serif", whose widths Arial shares; Liberation Sans
// and Arimo are metric copies of Arial. DejaVu Sans, the usual Linux fallback, is too
// wide for the instructions. Each system's own face comes first, so that it is the one
// seen where the others are installed too: on Windows the face Windows itself puts in
// place of the designed one, on Linux the one the Debian package depends on.
// Named outright, not left to Qt's substitutes: those apply only to a family that is
// missing, and Windows still has the designed face, as a bitmap font in the designed
// sizes only, which would not grow with the screen's scale.
const QString& installedFamily()
{
    static const QString family = [] {
#ifdef _WIN32
        const QString candidates[] {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
#else
        // The Debian package depends on fonts-liberation.
        const QString candidates[] {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
            QStringLiteral("Arial"), QStringLiteral("Microsoft Sans Serif")};
#endif
        for (const QString& candidate : candidates) {
            if (QFontDatabase::hasFamily(candidate))
                return candidate;
        }
        return DesignedFamily;
    }();
    return family;
}

void useDesignedFont(QWidget& widget)
{
    QFont font = widget.font();
    if (font.pixelSize() > 0)
        return;
    if (font.family() == DesignedFamily)
        font.setFamilies({installedFamily()});
    font.setPixelSize(
        static_cast<int>(std::lround(font.pointSizeF() * DesignedPixelsPerInch / PointsPerInch)));
    widget.setFont(font);
}

} // namespace

void useDesignedFonts(QWidget& form)
{
    useDesignedFont(form);
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->testAttribute(Qt::WA_SetFont))
            useDesignedFont(*child);
    }
}

} // namespace FormFonts
