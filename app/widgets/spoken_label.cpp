#include "spoken_label.h"

#include <QAccessible>
#include <QLabel>

void setSpokenText(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
