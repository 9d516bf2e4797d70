#pragma once

// The results window: the log of every Compute (header and result lines,
// written through AddLogLine), the status line below it, and the menu that
// saves the log as an RTF document, prints it on the default printer, clears
// it and hides the window again. Closing the window only hides it.

#include <QMainWindow>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QFileDialog;
class ElidedLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTextEdit;

namespace Ui { class TResults; }
enum class PrintFailure;

// The messages of the window's failures, raised as cc::Exception.
inline constexpr const char* kCannotCreateFileMessage = "Cannot create file %s";
inline constexpr const char* kFailedToSaveStreamMessage = "Failed to Save Stream";
inline constexpr const char* kNoDefaultPrinterMessage = "There is no default printer currently selected";
inline constexpr const char* kPrinterNotValidMessage = "Printer selected is not valid";
inline constexpr const char* kPrintingInProgressMessage = "Printing in progress";
inline constexpr const char* kPrintJobRefusedMessage = "The print server did not take the job: %s";
inline constexpr const char* kLineInsertionErrorMessage = "RichEdit line insertion error";

// How much text the log takes from AddLogLine, in UTF-16 code units with each
// line break counted as one: 16 Mi, some 250 000 result lines of the widest
// kind, far beyond any real session. A line that would pass it is refused.
inline constexpr qsizetype kLogCapacity = 16 * 1024 * 1024;

class TResults : public QMainWindow {
    Q_OBJECT
public:
    explicit TResults(QWidget* parent = nullptr);
    ~TResults() override;

    // The results window's part of the Compute action's view.
    void AddLogLine(const QString& line);
    void SetStatusText(const QString& text);
    void ShowResults();

    // The status bar's one simple text.
    QString statusText() const;

    // The log's lines as saved: one per paragraph, without the empty one
    // after a final line break.
    std::vector<std::u16string> logLines() const;

    // Controls, from the window definition.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Results1 = nullptr;
    QAction* Savetofile1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Clear1 = nullptr;
    QAction* N1 = nullptr;  // the separator before "Return"
    QAction* Exit1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    // The save dialog, made on first use: building it at start-up would cost
    // a noticeable part of the time to the first window.
    QFileDialog* SaveDialog1();

    // Asks where to save; an empty name means the user cancelled. Runs
    // SaveDialog1 unless replaced (tests supply a name without a dialog).
    std::function<QString()> m_askSaveFileName;

    // True from Print until the job is with the print server or has failed.
    bool isPrinting() const { return m_printing; }

signals:
    // A print has ended, after the box of its failure, if any, was closed.
    void printingEnded();

public slots:
    void Exit1Click();
    void Savetofile1Click();
    void Print1Click();
    void Clear1Click();

private:
    QFileDialog* m_saveDialog = nullptr;
    QString askSaveFileNameWithDialog();
    void saveLog(const QString& fileName) const;
    void printEnded(PrintFailure failure, const QString& serverMessage);

    Ui::TResults* m_ui = nullptr;
    ElidedLabel* m_statusText = nullptr;
    QString m_previousFileName;
    bool m_printing = false;
};
