#pragma once

// The window tests' stand-in for the user in front of a message box: every
// box that opens while a BoxCloser exists is recorded as it was shown and
// closed with its OK button (a box without one is dismissed), every 10 ms.

#include <QIcon>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

// A message box as the user saw it.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
    bool onlyOk = false;  // one button, and that OK
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* owner = nullptr;  // the window it opened over
    QRect geometry;            // its frame on the screen
    QIcon windowIcon;
};

class BoxCloser : public QObject {
public:
    BoxCloser();

    // In the order they opened; cleared by the test where it starts afresh.
    QList<ShownBox> boxes;

    // "caption|text" of each box.
    QStringList captionsAndTexts() const;
    // The text of each box.
    QStringList texts() const;

private:
    void closeOpenBoxes();
    QTimer m_timer;
};
