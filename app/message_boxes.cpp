#include "message_boxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "application.h"
#include "log_recovery.h"
#include "stats/exceptions.h"
#include "stats/math_functions.h"
#include "stats/numerr.h"

namespace {

constexpr char16_t kPeriod = u'.';

// An error box with one OK button, modal to every window of the application.
void showModalErrorBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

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
    showModalErrorBox(Application::title(), withClosingPeriod(message));
    if (activeWindow)
        activeWindow->activateWindow();
    if (focusWidget)
        focusWidget->setFocus(Qt::OtherFocusReason);
}

QString currentExceptionMessage()
{
    try {
        throw;
    } catch (const cc::Exception& error) {
        return QString::fromStdString(error.message());
    } catch (...) {
        return {};
    }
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

void installNumericBoxes()
{
    cc::setMathErrorReporter([](const cc::MathError& error) {
        showMathErrorBox(QString::fromStdString(cc::mathErrorText(error)));
    });
    // The log is kept before the box opens: nothing lost should the
    // process end while the box is shown.
    cc::setNumErrBox([](const std::string& message) {
        const QString recovery = keepLogForRecovery();
        showNumErrBox(QString::fromStdString(message));
        if (!recovery.isEmpty())
            showRecoveryBox(recovery);
    });
}
