#pragma once

// Who the program is to its windows and boxes: the title its error boxes
// carry, the icon of every window, and the window the user worked in last.
// The application object sets them up at start-up (application.h); the
// boxes and windows of every room above read them here.

#include <QIcon>
#include <QString>

class QApplication;
class QWidget;

// The application's icon, the one the desktop entry names, built in at the
// usual sizes.
QIcon applicationIcon();

// The caption of the application's error box, derived once from the
// executable's file name (empty before start-up has set it).
QString applicationTitle();
void setApplicationTitle(const QString& title);

// The window, other than a message box, that last had the focus; followed
// from the moment followWorkWindows() is called.
QWidget* lastWorkWindow();
void followWorkWindows(QApplication& application);

// The title rule: the directory is dropped, the name is cut at its first
// period, and every character after the first is put in lower case; the
// first stays as it is.  "/usr/bin/corrcompare" gives "corrcompare",
// "SAMPLE.EXE" gives "Sample" and "Stats.Tool.exe" gives "Stats".
QString titleFromExecutablePath(const QString& path);
