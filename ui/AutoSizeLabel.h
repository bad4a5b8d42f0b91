#pragma once

#include <QLabel>

// A label that takes the size of its text, keeping its left edge, whenever
// the text or the font changes. The form has no layouts, so nothing else would.
class AutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    explicit AutoSizeLabel(QWidget* parent = nullptr);

    // Deliberately hides QLabel::setText (which is not virtual): call it
    // through this type so the label resizes.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
};
