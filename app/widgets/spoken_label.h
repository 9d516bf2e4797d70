#pragma once

// A label that shows a result, as a screen reader meets it: its accessible
// name is its text (what it is for is its accessible description, set in
// the window's form), and each new text is announced as a change of that
// name, since Qt says nothing when a label's text changes.

#include <QString>

class QLabel;

void setSpokenText(QLabel* label, const QString& text);
