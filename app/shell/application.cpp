#include "application.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>

#include "message_boxes.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    s_title = titleFromExecutablePath(applicationFilePath());
    // The user's data folder is named after the program, whatever the
    // executable's file name.
    setApplicationName(QStringLiteral("corrcompare"));
    // Lets the desktop match the windows to the installed menu entry and icon.
    setDesktopFileName(QStringLiteral("corrcompare"));
    // Every window and box takes the application's icon.
    setWindowIcon(applicationIcon());
    connect(this, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
        if (now && !qobject_cast<QMessageBox*>(now->window()))
            s_lastWorkWindow = now->window();
    });
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {CORRCOMPARE_WINDOW_ICON_SIZES}) {
        const QResource pixels(QStringLiteral(":/icons/corrcompare-%1.rgba").arg(size));
        if (pixels.size() != qint64(size) * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, QImage::Format_RGBA8888_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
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
    return s_title;
}

QWidget* Application::lastWorkWindow()
{
    return s_lastWorkWindow;
}

int runGuarded(const std::function<void()>& startAndRun)
{
    QString message;
    try {
        startAndRun();
        return 0;
    } catch (...) {
        message = currentExceptionMessage();
    }
    showErrorBox(message);
    return 0;
}

QString titleFromExecutablePath(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype period = name.indexOf(u'.');
    if (period >= 0)
        name.truncate(period);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}
