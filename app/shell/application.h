#pragma once

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <functional>

#include "user_locale/decimal_separator.h"

// The application's icon, the one the desktop entry names, built in at the
// usual sizes.
QIcon applicationIcon();

// The application object.  Every event passes through notify(), so this is
// the one place where an exception that escapes an event handler (a button,
// a menu command, a key) is caught: the handler ends there, its message is
// shown in the application's error box, and the loop goes on with the next
// event, keeping whatever the handler had done.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The caption of the application's error box, derived once from the
    // executable's file name.
    static QString title();

    // The window, other than a message box, that last had the focus.
    static QWidget* lastWorkWindow();

private:
    static inline QString s_title;
    static inline QPointer<QWidget> s_lastWorkWindow;
};

// The start-up guard: runs the start-up steps and the event loop; a failure
// that escapes them is shown in the application's error box (an object that
// is not a cc::Exception as a box without text).  Returns the exit status,
// which is 0 either way.
int runGuarded(const std::function<void()>& startAndRun);

// The title rule: the directory is dropped, the name is cut at its first
// period, and every character after the first is put in lower case; the
// first stays as it is.  "/usr/bin/corrcompare" gives "corrcompare",
// "SAMPLE.EXE" gives "Sample" and "Stats.Tool.exe" gives "Stats".
QString titleFromExecutablePath(const QString& path);
