#include "ui/ErrorBox.h"

#include <QMessageBox>

namespace ErrorBox {

namespace {

constexpr QChar FullStop = QLatin1Char('.');
constexpr QChar Ellipsis = QChar(0x2026);

// A cut never splits a surrogate pair.
qsizetype alignedBack(const QString& text, qsizetype position)
{
    return position > 0 && text.at(position).isLowSurrogate() ? position - 1 : position;
}

// Laying out text costs the message box time in proportion to its length
// (seconds for a megabyte), so a long message keeps only its two ends.
// The ends are long enough that the words around a typed text stay whole.
QString shortened(const QString& message)
{
    if (message.size() <= MaximumShownLength)
        return message;
    const qsizetype keep = (MaximumShownLength - 1) / 2;
    const qsizetype headEnd = alignedBack(message, keep);
    const qsizetype tailStart = alignedBack(message, message.size() - keep);
    return message.left(headEnd) + Ellipsis + message.mid(tailStart);
}

} // namespace

QString textFor(const QString& message)
{
    QString text = shortened(message);
    if (!text.isEmpty() && text.back() > FullStop)
        text += FullStop;
    return text;
}

void show(const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, title, textFor(message), QMessageBox::Ok);
    // A typed text is shown exactly as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ErrorBox
