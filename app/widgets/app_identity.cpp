#include "app_identity.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QResource>

namespace {

QString& title()
{
    static QString value;
    return value;
}

QPointer<QWidget>& lastWindow()
{
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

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

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString& newTitle)
{
    title() = newTitle;
}

QWidget* lastWorkWindow()
{
    return lastWindow();
}

void followWorkWindows(QApplication& application)
{
    QObject::connect(&application, &QApplication::focusChanged, &application, [](QWidget*, QWidget* now) {
        if (now && !qobject_cast<QMessageBox*>(now->window()))
            lastWindow() = now->window();
    });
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
