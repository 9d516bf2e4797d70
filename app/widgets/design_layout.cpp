#include "design_layout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "dpi_scale.h"

namespace {

// Each step sets the font to the size at which the widest caption would just
// fit; glyph widths rounded to whole pixels can need a second or third step.
constexpr int kMaxFitSteps = 8;
// A step after the first takes this much more off, so that the fit ends.
constexpr qreal kFitStepMargin = 0.99;

QString drawnCaption(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return QString(button->text()).remove(u'&');
    return {};
}

qreal captionWidth(const QWidget* control)
{
    return QFontMetricsF(control->font()).horizontalAdvance(drawnCaption(control));
}

// A label reaches up to the nearest control on its right that shares any of
// its rows, or to the client area's edge.
int labelRoom(const QLabel* label)
{
    const QRect own = label->geometry();
    int right = label->parentWidget()->width();
    for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect rect = other->geometry();
        if (other != label && rect.left() > own.left() && rect.top() <= own.bottom() && rect.bottom() >= own.top())
            right = std::min(right, rect.left());
    }
    return right - own.left();
}

int buttonCaptionArea(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool checkBox = qobject_cast<const QCheckBox*>(button) != nullptr;
    const QStyle::SubElement area = checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(area, &option, button).width();
}

int captionRoom(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelRoom(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return buttonCaptionArea(button);
    return 0;
}

// The largest share of the font's size at which every caption fits its room.
qreal fittingShare(const QList<QWidget*>& controls)
{
    qreal share = 1.0;
    for (const QWidget* control : controls) {
        const qreal width = captionWidth(control);
        if (width > 0)
            share = std::min(share, captionRoom(control) / width);
    }
    return share;
}

}  // namespace

QStringList designFontFamilies()
{
    // The design's face; then faces built to the same widths (Arial's, whose
    // free twin Debian installs, and Helvetica's).  Where none is installed,
    // Qt's default face stands in and the fit below makes it small enough.
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
            QStringLiteral("Helvetica")};
}

QFont designFont(QFont base)
{
    base.setFamilies(designFontFamilies());
    base.setPointSizeF(kDesignFontPoints);
    return base;
}

void layOutDesign(QWidget* window, QRect designWindowRect)
{
    QFont font = designFont(window->font());
    window->setFont(font);
    applyDesignGeometry(window, designWindowRect);

    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls)
        control->setGeometry(scaledRect(control->geometry()));

    for (int step = 0; step < kMaxFitSteps; ++step) {
        const qreal share = fittingShare(controls);
        if (share >= 1.0)
            break;
        font.setPointSizeF(font.pointSizeF() * share * (step == 0 ? 1.0 : kFitStepMargin));
        window->setFont(font);
    }

    // Labels take the width of their caption and at least the height of a line.
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const QFontMetricsF metrics(label->font());
            label->resize(static_cast<int>(std::ceil(metrics.horizontalAdvance(label->text()))),
                          std::max(label->height(), static_cast<int>(std::ceil(metrics.height()))));
        }
    }
}
