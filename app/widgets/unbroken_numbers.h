#pragma once

// Numbers that a wrapped line never splits. Qt's line breaker takes a
// leading point or a minus sign for a place to break ("(r = .⏎40)",
// "[−.⏎46"), so the text a window shows gets an invisible WORD JOINER
// (U+2060) at each place inside a number where Qt would break, and only
// there. The joiners are for the screen alone: the text a window hands on
// (Copy, the clipboard, a saved or printed log) is the text without them,
// byte for byte what the number module wrote.

#include <QString>

class QGuiApplication;

inline constexpr char16_t kWordJoiner = u'\u2060';

// The text with a joiner wherever a line could break inside a number: a
// sign, digits, decimal points or commas between digits, an exponent.
QString keepNumbersWhole(const QString& text);

// The text without the joiners keepNumbersWhole adds.
QString withoutJoiners(QString text);

// Whatever a window puts on the clipboard (a selection copied from a
// label, a report box or the log) leaves the program without joiners.
void keepJoinersOffClipboard(QGuiApplication& application);
