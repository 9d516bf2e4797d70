#include "message_boxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "app_identity.h"
#include "stats/exceptions.h"
#include "stats/numerr.h"

namespace {

constexpr char16_t kPeriod = u'.';
// The box of a failure that brings no message of its own (an object that is
// no cc::Exception, or one with an empty message): never an empty box.
constexpr const char* kUnexpectedFailureMessage = "The action failed for a reason the program did not foresee";

// Beside its caption a title bar holds the window's icon and its buttons: a
// window manager needs about this many lines of the title font for them
// before it elides the caption.
constexpr int kTitleBarControlsInLines = 10;

// A message box at least as wide as its title bar needs to show the whole
// caption.  Qt sizes the box to its text whenever its layout changes, and
// centres it over its owner as it is shown: a box made wider when shown is
// centred again.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& caption, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            widenForCaption();
        return handled;
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const int widened = widenForCaption();
        move(x() - widened / 2, y());
    }

private:
    // Returns by how much the box was made wider.
    int widenForCaption()
    {
        const int missing = captionedWidth(windowTitle()) - width();
        if (missing <= 0)
            return 0;
        setFixedWidth(width() + missing);
        return missing;
    }
};

// An error box with one OK button, modal to every window of the application,
// over the window it belongs to.
void showModalErrorBox(const QString& caption, const QString& text)
{
    ErrorBox box(caption, text, boxOwner());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

int captionedWidth(const QString& caption)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(caption) + kTitleBarControlsInLines * metrics.height();
}

QWidget* boxOwner()
{
    QWidget* active = QApplication::activeWindow();
    if (active && !qobject_cast<QMessageBox*>(active))
        return active;
    return lastWorkWindow();
}

QString withClosingPeriod(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > kPeriod)
        return message + kPeriod;
    return message;
}

void showErrorBox(const QString& message)
{
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focusWidget = QApplication::focusWidget();
    showModalErrorBox(applicationTitle(), withClosingPeriod(message));
    if (activeWindow)
        activeWindow->activateWindow();
    if (focusWidget)
        focusWidget->setFocus(Qt::OtherFocusReason);
}

QString currentExceptionMessage()
{
    QString message;
    try {
        throw;
    } catch (const cc::Exception& error) {
        message = QString::fromStdString(error.message());
    } catch (...) {  // not ours: its text was never meant for the user
    }
    return message.trimmed().isEmpty() ? QString::fromLatin1(kUnexpectedFailureMessage) : message;
}

void showMathErrorBox(const QString& text)
{
    const QString executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    showModalErrorBox(executableName, text);
}

void showNumErrBox(const QString& message)
{
    showModalErrorBox(QString::fromUtf8(cc::kNumErrCaption), message);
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
