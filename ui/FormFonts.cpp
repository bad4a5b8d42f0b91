#include "ui/FormFonts.h"

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace FormFonts {

namespace {

constexpr double DesignedPixelsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;

// Windows maps the old bitmap face to "Microsoft Sans Serif", whose widths
// Arial shares; Liberation Sans and Arimo are metric copies of Arial.
// DejaVu Sans, the usual Linux fallback, is too wide for the instructions.
const QStringList& substitutes()
{
    static const QStringList families {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
        QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    return families;
}

void convertToPixels(QWidget& widget)
{
    QFont font = widget.font();
    if (font.pixelSize() > 0)
        return;
    font.setPixelSize(
        static_cast<int>(std::lround(font.pointSizeF() * DesignedPixelsPerInch / PointsPerInch)));
    widget.setFont(font);
}

} // namespace

void registerSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), substitutes());
}

void useDesignedPixelSizes(QWidget& form)
{
    convertToPixels(form);
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->testAttribute(Qt::WA_SetFont))
            convertToPixels(*child);
    }
}

} // namespace FormFonts
