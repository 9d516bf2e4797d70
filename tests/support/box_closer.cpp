#include "box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

BoxCloser::BoxCloser()
{
    connect(&m_timer, &QTimer::timeout, this, &BoxCloser::closeOpenBoxes);
    m_timer.start(10);
}

QStringList BoxCloser::captionsAndTexts() const
{
    QStringList shown;
    for (const ShownBox& box : boxes)
        shown << box.caption + u'|' + box.text;
    return shown;
}

QStringList BoxCloser::texts() const
{
    QStringList shown;
    for (const ShownBox& box : boxes)
        shown << box.text;
    return shown;
}

void BoxCloser::closeOpenBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        boxes.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                      ok && box->buttons().size() == 1, box->windowModality(), box->parentWidget(),
                      box->frameGeometry(), box->windowIcon()});
        if (ok)
            ok->click();
        else
            box->done(0);
    }
}
