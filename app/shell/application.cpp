#include "application.h"

#include "message_boxes.h"
#include "unbroken_numbers.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationTitle(titleFromExecutablePath(applicationFilePath()));
    // The user's data folder is named after the program, whatever the
    // executable's file name.
    setApplicationName(QStringLiteral("corrcompare"));
    // Lets the desktop match the windows to the installed menu entry and icon.
    setDesktopFileName(QStringLiteral("io.github.corrcompare.corrcompare"));
    // Every window and box takes the application's icon.
    setWindowIcon(applicationIcon());
    followWorkWindows(*this);
    // The joiners that keep numbers whole on the screen stay on the screen.
    keepJoinersOffClipboard(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        message = currentExceptionMessage();
    }
    // The box runs its own event loop; it is shown once the exception has
    // been left behind, so nothing of the failed handler is still unwinding.
    showErrorBox(message);
    return true;
}

QString Application::title()
{
    return applicationTitle();
}
