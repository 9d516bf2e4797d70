#pragma once

#include <QString>
#include <functional>

class QWidget;

// The three message boxes of the application.  Each has the error icon and a
// single OK button, and returns when the user has closed it.

// The message as the application's error box shows it: a period is appended
// when the text is not empty and its last character's code lies above that
// of the period (so not after ".", " ", "!", "'", ")", "," or "-").
QString withClosingPeriod(const QString& message);

// The application's error box for an exception that escaped an event
// handler or start-up: caption the application's title, modal to the whole
// application.  The window that was active and the control that had the
// focus get them back when it closes.
void showErrorBox(const QString& message);

// The window a box belongs to and opens over: the active one, or, while
// none is (a box has just closed), the one the user worked in last.  None
// before the first window has been shown.
QWidget* boxOwner();

// How wide a window must be for a title bar that shows the whole caption.
int captionedWidth(const QString& caption);

// The message of the exception being handled; call only inside a catch
// block.  An object that is not a cc::Exception, or one whose message is
// empty, gives a fixed text saying the action failed unforeseen: no error
// box is ever empty.
QString currentExceptionMessage();

// The math-error box, "sqrt: DOMAIN error" and the like: caption the
// executable's file name with its extension, modal to the whole application.
void showMathErrorBox(const QString& text);

// The box of a failed statistical routine: caption "Error".  The process
// ends with exit status 1 once it has been closed.
void showNumErrBox(const QString& message);

// The start-up guard: runs the start-up steps and the event loop; a failure
// that escapes them is shown in the application's error box (an object that
// is not a cc::Exception as a box without text).  Returns the exit status,
// which is 0 either way.  Also the guard of a menu command or a button whose
// failure must not unwind through Qt's frames.
int runGuarded(const std::function<void()>& startAndRun);
