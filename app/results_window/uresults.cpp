#include "uresults.h"

#include "background_print.h"
#include "document_saver.h"
#include "dpi_scale.h"
#include "log_pdf.h"
#include "message_boxes.h"
#include "elided_label.h"
#include "rtf_writer.h"
#include "save_log_dialog.h"
#include "unbroken_numbers.h"
#include "stats/exceptions.h"
#include "ui_uresults.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace {

// Where the window is designed: its frame's top-left and its client area
// below the menu bar, at 120 pixels per inch.
constexpr QRect kDesignGeometry(38, 321, 677, 304);

}  // namespace

TResults::TResults(QWidget* parent) : QMainWindow(parent), m_ui(new Ui::TResults) {
    m_ui->setupUi(this);
    MainMenu1 = m_ui->MainMenu1;
    Results1 = m_ui->Results1;
    Savetofile1 = m_ui->Savetofile1;
    Print1 = m_ui->Print1;
    Clear1 = m_ui->Clear1;
    Exit1 = m_ui->Exit1;
    StatusBar1 = m_ui->StatusBar1;
    RichEdit1 = m_ui->RichEdit1;

    // A separator cannot be named in the window definition.
    N1 = Results1->insertSeparator(Exit1);
    N1->setObjectName(QStringLiteral("N1"));

    // The status text sits in a label of its own: a status-bar message would
    // be wiped whenever the pointer crosses a menu item.  It is cut to the
    // window's width rather than setting the window's least width.
    m_statusText = new ElidedLabel(StatusBar1);
    m_statusText->setObjectName(QStringLiteral("SimpleText"));
    m_statusText->setAccessibleDescription(QStringLiteral("Status"));
    StatusBar1->addWidget(m_statusText, 1);

    // Save and Print may fail: their failures end at the handler and go to the
    // error box, never unwinding through the menu's own frames.
    connect(Savetofile1, &QAction::triggered, this, [this] { runGuarded([this] { Savetofile1Click(); }); });
    connect(Print1, &QAction::triggered, this, [this] { runGuarded([this] { Print1Click(); }); });

    m_askSaveFileName = [this] { return askSaveFileNameWithDialog(); };

    // Closing this window hides it and never ends the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    applyDesignGeometry(this, kDesignGeometry);
}

TResults::~TResults() {
    if (m_printing) QApplication::restoreOverrideCursor();
    delete m_ui;
}

void TResults::AddLogLine(const QString& line) {
    QTextDocument* log = RichEdit1->document();
    const qsizetype used = log->characterCount() - 1;  // without the end-of-document mark
    if (used + line.size() + 1 > kLogCapacity) throw cc::Exception(kLineInsertionErrorMessage);

    // The log ends with a line break when its last line is empty; otherwise
    // it ends inside a line the user typed, and the new text starts a line
    // of its own after a break instead of before one.
    QTextCursor cursor(log);
    cursor.movePosition(QTextCursor::End);
    const bool endsInsideLine = !cursor.block().text().isEmpty();
    cursor.beginEditBlock();
    if (endsInsideLine) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(line, QTextCharFormat());
    if (!endsInsideLine) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.endEditBlock();

    RichEdit1->setTextCursor(cursor);
    RichEdit1->ensureCursorVisible();
}

void TResults::SetStatusText(const QString& text) { m_statusText->setText(text); }

QString TResults::statusText() const { return m_statusText->text(); }

// Shown, restored when minimized, and raised; the focus stays with the main
// window, which Compute brings in front of this one right after.  Taking the
// focus here only for the main window to take it back would make the window
// manager pass it to and fro.
void TResults::ShowResults() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    raise();
}

void TResults::Exit1Click() { close(); }

void TResults::Clear1Click() {
    RichEdit1->clear();
    RichEdit1->document()->setModified(false);
}

void TResults::Savetofile1Click() {
    const QString fileName = m_askSaveFileName();
    if (fileName.isEmpty()) return;
    saveLog(fileName);
}

QFileDialog* TResults::SaveDialog1() {
    if (m_saveDialog == nullptr) m_saveDialog = new SaveLogDialog(this);
    return m_saveDialog;
}

QString TResults::askSaveFileNameWithDialog() {
    QFileDialog* dialog = SaveDialog1();
    if (!m_previousFileName.isEmpty()) dialog->selectFile(m_previousFileName);
    if (dialog->exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return {};
    m_previousFileName = chosen.first();
    return m_previousFileName;
}

// Written as RTF whatever the extension; a failure leaves an old file as it was.
void TResults::saveLog(const QString& fileName) const {
    const std::string document = cc::writeRtf(logLines());
    switch (saveDocument(fileName, document).result) {
    case SaveResult::Saved:
        return;
    case SaveResult::CannotCreate:
        throw cc::Exception(QString::fromLatin1(kCannotCreateFileMessage).replace(QStringLiteral("%s"), fileName).toStdString());
    case SaveResult::WriteFailed:
        throw cc::Exception(kFailedToSaveStreamMessage);
    }
}

// One line per paragraph; the empty paragraph after a final line break is
// no line of its own; without the joiners that keep numbers whole on the
// screen.
std::vector<std::u16string> TResults::logLines() const {
    std::vector<std::u16string> lines;
    const QTextDocument* log = RichEdit1->document();
    for (QTextBlock block = log->begin(); block.isValid(); block = block.next()) {
        if (block == log->lastBlock() && block.text().isEmpty()) break;
        lines.push_back(withoutJoiners(block.text()).toStdU16String());
    }
    return lines;
}

void TResults::Print1Click() {
    if (m_printing) throw cc::Exception(kPrintingInProgressMessage);
    // What the log holds now is printed, whatever is typed meanwhile, and
    // as it is saved: without the joiners that keep numbers whole on the screen.
    std::shared_ptr<QTextDocument> log(RichEdit1->document()->clone());
    const QString joiner(QChar{kWordJoiner});
    for (QTextCursor found = log->find(joiner); !found.isNull(); found = log->find(joiner, found))
        found.removeSelectedText();
    printInBackground(
        this, [log](const PaperArea& paper) { return renderLogPdf(*log, paper); },
        [this](PrintFailure failure, const QString& serverMessage) { printEnded(failure, serverMessage); });
    m_printing = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

// Prints on the system's default printer without a dialog, under an empty job
// title (see log_pdf.h and background_print.h); a failure is shown once the
// print has ended, and printing can start again.
void TResults::printEnded(PrintFailure failure, const QString& serverMessage) {
    m_printing = false;
    QApplication::restoreOverrideCursor();
    switch (failure) {
    case PrintFailure::None:
        break;
    case PrintFailure::NoDefaultPrinter:
        showErrorBox(QString::fromLatin1(kNoDefaultPrinterMessage));
        break;
    case PrintFailure::PrinterNotValid:
        showErrorBox(QString::fromLatin1(kPrinterNotValidMessage));
        break;
    case PrintFailure::JobRefused:
        showErrorBox(QString::fromLatin1(kPrintJobRefusedMessage).replace(QStringLiteral("%s"), serverMessage));
        break;
    }
    emit printingEnded();
}
