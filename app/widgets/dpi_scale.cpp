#include "dpi_scale.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <cmath>

namespace {

qreal screenLogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : kDesignPixelsPerInch;
}

}  // namespace

int scaledPx(int designPx) {
    return static_cast<int>(std::lround(designPx * screenLogicalDpi() / kDesignPixelsPerInch));
}

QRect scaledRect(QRect designRect) {
    const int left = scaledPx(designRect.left());
    const int top = scaledPx(designRect.top());
    return {left, top, scaledPx(designRect.left() + designRect.width()) - left,
            scaledPx(designRect.top() + designRect.height()) - top};
}

void applyDesignGeometry(QWidget* window, QRect designRect) {
    int menuHeight = 0;
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
        QMenuBar* menuBar = mainWindow->menuWidget() ? qobject_cast<QMenuBar*>(mainWindow->menuWidget())
                                                     : nullptr;
        if (menuBar && !menuBar->isNativeMenuBar())
            menuHeight = menuBar->sizeHint().height();
    }
    window->move(scaledPx(designRect.left()), scaledPx(designRect.top()));
    window->resize(scaledPx(designRect.width()), scaledPx(designRect.height()) + menuHeight);
}
