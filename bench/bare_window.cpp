// The floor of the start-up benchmark: an empty window of the main window's
// size with the same kinds and numbers of controls (eight labels, eight
// entries, three buttons, a check box), shown, and the event loop; none of
// them does anything.  What the application takes beyond this is its own.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog window;
    auto* layout = new QGridLayout(&window);
    constexpr int kEntries = 8;
    for (int row = 0; row < kEntries; ++row) {
        layout->addWidget(new QLabel(QStringLiteral("Label %1").arg(row + 1)), row, 0);
        layout->addWidget(new QLineEdit, row, 1);
    }
    layout->addWidget(new QCheckBox(QStringLiteral("Check")), kEntries, 0, 1, 2);
    int row = kEntries + 1;
    for (const char* caption : {"One", "Two", "Three"}) layout->addWidget(new QPushButton(QString::fromLatin1(caption)), row++, 1);
    window.resize(228, 266);
    window.show();
    return QApplication::exec();
}
