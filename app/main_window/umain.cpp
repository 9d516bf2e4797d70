#include "umain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWindow>

#include "compute_view.h"
#include "design_layout.h"
#include "last_compute.h"
#include "message_boxes.h"
#include "stats/exceptions.h"
#include "uresults.h"
#include "user_locale/decimal_separator.h"

TMain* Main = nullptr;

namespace {

// Where the window goes and how large its client area is, in design pixels.
constexpr QRect kDesignWindowRect(47, 22, 228, 266);

}  // namespace

TMain::TMain(QWidget* parent) : QDialog(parent)
{
    // The controls are made in the design's font: made in another and
    // changed after, they would each load that other font first.
    setFont(designFont(font()));
    setupUi(this);
    // A fixed dialog frame with a close box only: no minimize or maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    scaleDesignGeometry();
    Edit1->installEventFilter(this);
    FormCreate();
}

void TMain::scaleDesignGeometry()
{
    layOutDesign(this, kDesignWindowRect);
    setFixedSize(size());
}

void TMain::FormCreate()
{
    m_computeState.RunCount = 0;
    m_computeState.HeaderState = 0;
}

QLineEdit* TMain::entryEdit(cc::EntryField entry) const
{
    switch (entry) {
    case cc::EntryField::Edit1: return Edit1;
    case cc::EntryField::Edit2: return Edit2;
    case cc::EntryField::Edit3: return Edit3;
    case cc::EntryField::Edit4: return Edit4;
    }
    return Edit1;
}

QLineEdit* TMain::outputEdit(cc::OutputField field) const
{
    switch (field) {
    case cc::OutputField::Edit5: return Edit5;
    case cc::OutputField::Edit6: return Edit6;
    case cc::OutputField::Edit7: return Edit7;
    case cc::OutputField::Edit8: return Edit8;
    }
    return Edit5;
}

std::string TMain::EntryText(cc::EntryField entry) const
{
    return entryEdit(entry)->text().toStdString();
}

bool TMain::RhoZeroChecked() const
{
    return CheckBox1->isChecked();
}

void TMain::SetOutput(cc::OutputField field, const std::string& text)
{
    outputEdit(field)->setText(QString::fromStdString(text));
}

void TMain::ReturnToEntry()
{
    m_entryReturnPending = true;
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
    bringToFront();
    // A window shown just before (the results window at its first Compute)
    // is activated by the windowing system only once it is mapped, which
    // comes after this call; this window goes to the front again then.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWindow* handle = window->windowHandle();
        if (window != this && window->isVisible() && handle && !handle->isExposed())
            handle->installEventFilter(this);
    }
}

void TMain::bringToFront()
{
    show();
    raise();
    activateWindow();
}

// A window manager may pass the focus back and forth between the two
// windows after a Compute.  Each time this window is activated, every line
// edit schedules the loss of its selection should it not have the focus by
// then; a bounce that takes the focus away at that moment clears Edit1's
// selection.  Edit1 is selected again when the focus comes back, as long as
// the user has not typed, clicked or moved on since the Compute.
void TMain::watchEntryReturn(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_entryReturnPending)
            Edit1->selectAll();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_entryReturnPending = false;
        break;
    }
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
        m_entryReturnPending = false;
        break;
    default:
        break;
    }
}

bool TMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1)
        watchEntryReturn(event);
    if (event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isExposed()) {
            window->removeEventFilter(this);
            bringToFront();
        }
    }
    return QDialog::eventFilter(watched, event);
}

TResults& TMain::resultsWindow() const
{
    if (!m_resultsWindow)
        throw cc::Exception("The results window could not be made");
    return m_resultsWindow();
}

void TMain::Button1Click()
{
    // A failure ends the action here and goes to the error box: it must not
    // unwind through Qt's frames (the button's click, the dialog's Enter key),
    // which are built without exception support and would skip their
    // clean-ups.
    runGuarded([this] {
        WindowComputeView view(*this, resultsWindow());
        cc::ComputeFigures figures;
        try {
            cc::RunCompute(m_computeState, view, systemDecimalSeparator(), &figures);
        } catch (...) {
            lastCompute().recordFailed(m_computeState.RunCount);  // before the error box: nothing stale
            throw;
        }
        lastCompute().recordRanToEnd(figures, m_computeState.RunCount);
    });
}

void TMain::Button2Click()
{
    close();
}

void TMain::Button3Click()
{
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        edit->clear();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TMain::CheckBox1Click()
{
    for (QWidget* control : std::initializer_list<QWidget*>{Label7, Label8, Edit7, Edit8})
        control->setVisible(CheckBox1->isChecked());
}

void TMain::keyPressEvent(QKeyEvent* event)
{
    // No button cancels the window: Escape does nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMain::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // The main window's closing ends the application, also while the
    // results window is still shown: the quit is posted, so the events
    // queued before it are still handled and this close completes first.
    if (event->isAccepted())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
