// The floor of the start-up benchmark: a bare Qt Widgets window of the main
// window's size, shown, and the event loop.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(228, 266);
    window.show();
    return QApplication::exec();
}
