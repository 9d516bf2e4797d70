#pragma once

#include <QLabel>

// A one-line label that never asks for more width than it is given: a text
// too long for it is shown cut with an ellipsis, and then the whole text is
// its tooltip.  text() and the accessible name keep the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);

    // As narrow as an ellipsis: the text does not set the window's least width.
    QSize minimumSizeHint() const override;

    // The text as it is drawn at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};
