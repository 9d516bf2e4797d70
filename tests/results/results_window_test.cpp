// The results window as users meet it: its settings, the log that Compute
// fills, the status line, Clear and Return, and the saved file read back by
// an independent RTF reader (unrtf).

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <csignal>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <sys/resource.h>

#include "dpi_scale.h"
#include "results_test_view.h"
#include "stats/exceptions.h"
#include "tests/support/small_disk.h"

namespace {

// A file that cannot be opened yields a marker text, so a missing file is never mistaken for an
// empty one in the comparisons below.
QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed check in this helper marks the test as failed but by default returns only from the
// helper, so the caller runs on. The file is closed when the function ends, so the bytes are in
// place for the next step.
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// unrtf's output for a file; the test fails when unrtf cannot be run.
QByteArray unrtf(const QString& mode, const QString& fileName) {
    QProcess process;
    process.start(QStringLiteral("unrtf"), {mode, fileName});
    // waitForFinished is false both when the program never started and when it runs longer than 30
    // s. Either case, a crash or a non-zero exit code returns a text that no expected document
    // matches.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << "unrtf failed:" << process.errorString() << process.readAllStandardError();
        return "<unrtf failed: install the Debian package unrtf>";
    }
    return process.readAllStandardOutput();
}

// The text lines unrtf reads from a file, without its own "###" remarks and
// rule. unrtf folds runs of spaces into one, so lines are compared folded.
QStringList unrtfLines(const QString& fileName) {
    QStringList lines = QString::fromLatin1(unrtf(QStringLiteral("--text"), fileName)).split(u'\n');
    // Removal stops at the first line that is neither a remark, blank nor a rule, so blank lines
    // further down survive. A log whose own first line were blank or began with "###" would lose
    // it here. For an empty log the loop can use up the whole list.
    while (!lines.isEmpty() && (lines.first().startsWith(u"###") || lines.first().isEmpty() ||
                                lines.first().startsWith(u"-----")))
        lines.removeFirst();
    // The output's last line break leaves one empty element after the split. Only that one is
    // dropped, so further blank lines at the end still count.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The list is taken by value, so the shared constant kWorkedExampleLog stays as it is. A leading
// run shrinks to one space and is not trimmed: "  1    1.22    .2236" becomes " 1 1.22 .2236".
QStringList foldSpaces(QStringList lines) {
    for (QString& line : lines) line.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    return lines;
}

// Types text into a widget key by key, any Unicode character included.
void typeText(QWidget* widget, const QString& text) {
    // QTest::keyClicks passes each character through Latin-1, which has no euro sign. Here the
    // event carries the character as its text, which the editor inserts whatever the key code is.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// The ampersand only marks the keyboard mnemonic, so a caption compares equal whichever letter
// carries it.
QString captionOf(const QAction* action) { return QString(action->text()).remove(u'&'); }

}  // namespace

// Qt Test calls init before and cleanup after each test, and for each row of a test with a "_data"
// partner, so no log, numbering or folder passes from one row to the next.
class ResultsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TResults> m_window;
    // Carries what Compute remembers between runs, such as the number of the last result. It lives
    // apart from the window, which is why clearing the log does not restart the numbering.
    cc::ComputeState m_state;
    // Holds a reference to *m_window, so it must be created after the window and destroyed before
    // it.
    std::unique_ptr<ResultsTestView> m_view;
    std::unique_ptr<QTemporaryDir> m_folder;

    QString path(const QString& name) const { return m_folder->filePath(name); }

    // Saves through the window with the given name in place of the dialog.
    QString saveAs(const QString& fileName) {
        // The name is captured by value because the function stays in the window after this call
        // returns. The replacement lasts as long as the window, so a test that wants the real
        // dialog must not call saveAs first.
        m_window->m_askSaveFileName = [fileName] { return fileName; };
        // The handler is called directly, not through the menu action, so that an exception
        // reaches messageOf without passing through Qt's signal delivery. An empty result means
        // the save raised no cc::Exception.
        return messageOf([this] { m_window->Savetofile1Click(); });
    }

private slots:
    void init() {
        m_window = std::make_unique<TResults>();
        // A fresh state makes the first result number 1, which kWorkedExampleLog relies on.
        m_state = {};
        m_view = std::make_unique<ResultsTestView>(*m_window);
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void cleanup() {
        m_view.reset();
        m_window.reset();
        m_folder.reset();
    }

    void settingsOfTheWindow() {
        TResults& w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Results"));
        QVERIFY(!w.isVisible());
        // With this attribute off, closing the results window does not count towards ending the
        // application when its last window closes.
        QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(w.menuBar(), w.MainMenu1);
        QCOMPARE(w.statusBar(), w.StatusBar1);
        QCOMPARE(w.centralWidget(), w.RichEdit1);

        QCOMPARE(w.MainMenu1->actions().size(), 1);
        QCOMPARE(w.MainMenu1->actions().first(), w.Results1->menuAction());
        QCOMPARE(captionOf(w.Results1->menuAction()), QStringLiteral("Results"));
        const QList<QAction*> items = w.Results1->actions();
        const QList<QAction*> expected = {w.Savetofile1, w.Print1, w.Clear1, w.N1, w.Exit1};
        QCOMPARE(items, expected);
        QCOMPARE(captionOf(w.Savetofile1), QStringLiteral("Save to file"));
        QCOMPARE(captionOf(w.Print1), QStringLiteral("Print"));
        QCOMPARE(captionOf(w.Clear1), QStringLiteral("Clear"));
        QVERIFY(w.N1->isSeparator());
        QCOMPARE(captionOf(w.Exit1), QStringLiteral("Return"));
        for (const QAction* item : items) {
            QVERIFY(item->isEnabled());
            QVERIFY(!item->isChecked());
            QVERIFY(item->shortcut().isEmpty());
        }

        QTextEdit* log = w.RichEdit1;
        QCOMPARE(log->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(log->font().pointSize(), 9);
        QCOMPARE(log->document()->defaultFont().family(), QStringLiteral("Courier New"));
        QVERIFY(!log->isReadOnly());
        QVERIFY(log->acceptRichText());
        QCOMPARE(log->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(log->document()->isEmpty());
        QCOMPARE(w.statusText(), QString());
        QVERIFY(w.StatusBar1->isSizeGripEnabled());

        // Designed at 120 pixels per inch: 677 wide, 304 high below the menu bar.
        QCOMPARE(w.width(), scaledPx(677));
        // The window has not been shown, so the menu bar may not have its final height yet and its
        // size hint stands in for it. At 96 pixels per inch, 304 scales to 243.2, rounded to 243,
        // and the width 677 to 541.6, rounded to 542.
        QCOMPARE(w.height() - w.MainMenu1->sizeHint().height(), scaledPx(304));
        QCOMPARE(w.pos(), QPoint(scaledPx(38), scaledPx(321)));
    }

    void scalingFollowsTheScreen() {
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        // The design resolution maps to the screen's own: 120 design pixels are one inch. At 96
        // pixels per inch, 685 becomes 685 * 96 / 120 = 548.
        QCOMPARE(scaledPx(120), qRound(dpi));
        QCOMPARE(scaledPx(0), 0);
        QCOMPARE(scaledPx(685), qRound(685 * dpi / 120));
    }

    void computeFillsTheLog() {
        runWorkedExample(m_state, *m_view);
        // The header appears twice because the second Compute turns the Rho = 0 switch on, which
        // adds columns. The third keeps the switch and adds only its row. Each logged line ends
        // with a break, hence the final one.
        QCOMPARE(m_window->RichEdit1->toPlainText(), kWorkedExampleLog.join(u'\n') + u'\n');
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->statusText(), QString());  // the third Compute wrote no header
    }

    void addLogLineAfterTypedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("typedLineBreak");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing typed") << QString() << false << QStringLiteral("one\ntwo\n");
        QTest::newRow("typed with final break") << QStringLiteral("note") << true
                                                << QStringLiteral("note\none\ntwo\n");
        // The line under way has text and no break, so each logged line starts on a new paragraph
        // and leaves none open after it: "note", then "\none", then "\ntwo". In the other two rows
        // the last paragraph is empty, and the break follows each line.
        QTest::newRow("typed without final break") << QStringLiteral("note") << false
                                                   << QStringLiteral("note\none\ntwo");
    }

    void addLogLineAfterTypedText() {
        QFETCH(QString, typed);
        QFETCH(bool, typedLineBreak);
        QFETCH(QString, expected);
        typeText(m_window->RichEdit1, typed);
        if (typedLineBreak) QTest::keyClick(m_window->RichEdit1, Qt::Key_Return);
        m_window->AddLogLine(QStringLiteral("one"));
        m_window->AddLogLine(QStringLiteral("two"));
        QCOMPARE(m_window->RichEdit1->toPlainText(), expected);

        // Typed text and logged lines are saved alike, one paragraph each.
        QCOMPARE(saveAs(path(QStringLiteral("log.rtf"))), QString());
        QStringList lines = QString(expected).split(u'\n');
        // A final break in the expected text gives an empty last element: "one\ntwo\n" splits into
        // three parts, of which two are lines. unrtfLines drops its own last empty element in the
        // same way.
        if (lines.last().isEmpty()) lines.removeLast();
        QCOMPARE(unrtfLines(path(QStringLiteral("log.rtf"))), lines);
    }

    void statusTextStaysUntilReplaced() {
        m_window->SetStatusText(QString::fromLatin1(cc::NoticeText));
        QCOMPARE(m_window->statusText(), QString::fromLatin1(cc::NoticeText));
        // Pointing at a menu item sends an empty status tip; the text stays.
        QStatusTipEvent tip{QString()};
        // QMainWindow normally shows a status tip in its status bar, so an empty one would blank
        // the text if the window let it through.
        QApplication::sendEvent(m_window.get(), &tip);
        QCOMPARE(m_window->statusText(), QString::fromLatin1(cc::NoticeText));
        m_window->SetStatusText(QString());
        QCOMPARE(m_window->statusText(), QString());
    }

    void clearKeepsTheNumbering() {
        m_view->setEntries({"0.5", "50", "0.3", "60"}, false);
        cc::RunCompute(m_state, *m_view);
        // The flag is set by hand so that the check after Clear proves that Clear resets it,
        // whatever state logging left it in.
        m_window->RichEdit1->document()->setModified(true);
        m_window->Clear1->trigger();
        QVERIFY(m_window->RichEdit1->document()->isEmpty());
        QVERIFY(!m_window->RichEdit1->document()->isModified());
        QCOMPARE(m_window->statusText(), QString::fromLatin1(cc::NoticeText));
        QCOMPARE(m_window->RichEdit1->document()->defaultFont().family(), QStringLiteral("Courier New"));

        cc::RunCompute(m_state, *m_view);
        // The same entries give the same figures under number 2. No header comes back although the
        // log was emptied, because the Rho = 0 switch has not changed since the first Compute.
        QCOMPARE(m_window->RichEdit1->toPlainText(), QStringLiteral("  2    1.22    .2236\n"));
    }

    void returnAndCloseBoxOnlyHide() {
        runWorkedExample(m_state, *m_view);
        QVERIFY(m_window->isVisible());
        m_window->Exit1->trigger();
        QVERIFY(!m_window->isVisible());
        m_window->ShowResults();
        QVERIFY(m_window->isVisible());
        // close() returns true when the window accepted being closed. The object must outlive it,
        // since the lines below go on using the window and its log.
        QVERIFY(m_window->close());  // the close box
        QVERIFY(!m_window->isVisible());

        // These are the entries and switch of the third Compute, so this one adds a single row,
        // number 4, and no header. The five earlier lines must still be there after hiding twice.
        m_view->setEntries({"0.62", "25", "0.1", "12"}, true);
        cc::RunCompute(m_state, *m_view);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->RichEdit1->document()->blockCount(), 7);  // six lines and the final break
        QVERIFY(m_window->RichEdit1->toPlainText().endsWith(QStringLiteral("\n  4    1.58    .1144    0.620   25    0.001   0.100   12    0.757\n")));
    }

    void logHoldsAHugeSessionAndRefusesWhatPassesItsCapacity() {
        // Some 250 000 result lines of the widest kind, with their breaks.
        qsizetype widest = 0;
        // The longest lines of the example have 65 characters, so with the break widest is 66 and
        // the capacity must be at least 250 000 * 66 = 16 500 000 characters.
        for (const QString& line : kWorkedExampleLog) widest = std::max(widest, line.size() + 1);
        QVERIFY(kLogCapacity >= 250'000 * widest);

        const QString line = kWorkedExampleLog.last();
        // One line less than the number that fits, so the AddLogLine below still has room for a
        // whole line. The bulk is set as one text, because logging that many lines singly would
        // take far longer.
        const qsizetype lines = kLogCapacity / (line.size() + 1) - 1;
        m_window->RichEdit1->setPlainText(QString(line + u'\n').repeated(lines));
        m_window->AddLogLine(line);
        // The last line that fits fills the log exactly, its break included.
        const qsizetype used = (lines + 1) * (line.size() + 1);
        // What is left is the remainder of the capacity divided by 66. A remainder of 10, say,
        // takes nine letters and the break. The sum needs a remainder of at least 1, so the
        // capacity must not be a multiple of the line's length with its break.
        m_window->AddLogLine(QString(kLogCapacity - used - 1, u'x'));
        // The repeated lines, the full line and the line of x make lines + 2 blocks. The empty
        // block after the last break is the third extra one.
        QCOMPARE(m_window->RichEdit1->document()->blockCount(), lines + 3);

        const QString full = m_window->RichEdit1->toPlainText();
        // Even an empty line needs one character for its break, so it no longer fits. The refusal
        // must leave the text untouched, with no part of the line inserted.
        QCOMPARE(messageOf([this] { m_window->AddLogLine(QString()); }),
                 QString::fromLatin1(kLineInsertionErrorMessage));
        QCOMPARE(m_window->RichEdit1->toPlainText(), full);
    }

    void savedLogReadsBackInCourierNew9pt() {
        runWorkedExample(m_state, *m_view);
        // Braces and the backslash are control characters in RTF and must be escaped in the file.
        // The umlaut and the sharp s are in Latin-1, the euro sign is not, so the text covers both
        // ways a letter can fail to survive.
        typeText(m_window->RichEdit1, QStringLiteral("Größe {a} \\ 5€"));
        QCOMPARE(saveAs(path(QStringLiteral("log.rtf"))), QString());

        QStringList expected = kWorkedExampleLog;
        expected << QStringLiteral("Größe {a} \\ 5€");
        QStringList read = unrtfLines(path(QStringLiteral("log.rtf")));
        QCOMPARE(read.size(), expected.size());
        // unrtf's text output has the Latin-1 letters; the euro sign is checked in HTML.
        read.last().chop(1);
        // The euro sign is the last character of both lines, so dropping one character from each
        // leaves only text that Latin-1 can hold. The list sizes are compared first, which makes
        // last() valid on the read list.
        expected.last().chop(1);
        QCOMPARE(read, foldSpaces(expected));

        const QByteArray html = unrtf(QStringLiteral("--html"), path(QStringLiteral("log.rtf")));
        QVERIFY2(html.contains("<font face=\"Courier New\"><span style=\"font-size:9pt\">"), html.constData());
        QVERIFY2(html.contains("Gr&ouml;&szlig;e {a} \\ 5&euro;"), html.constData());
    }

    void emptyLogSavesADocumentWithoutText() {
        QCOMPARE(saveAs(path(QStringLiteral("empty.txt"))), QString());
        const QByteArray bytes = readAll(path(QStringLiteral("empty.txt")));
        // The name ends in .txt, yet the content is still an RTF document.
        QVERIFY(bytes.startsWith("{\\rtf1"));
        QCOMPARE(unrtfLines(path(QStringLiteral("empty.txt"))), QStringList());
    }

    void extensionDoesNotChangeTheBytes() {
        runWorkedExample(m_state, *m_view);
        QCOMPARE(saveAs(path(QStringLiteral("log.txt"))), QString());
        QCOMPARE(saveAs(path(QStringLiteral("log.rtf"))), QString());
        QCOMPARE(saveAs(path(QStringLiteral("log.doc"))), QString());
        const QByteArray rtf = readAll(path(QStringLiteral("log.rtf")));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(readAll(path(QStringLiteral("log.txt"))), rtf);
        QCOMPARE(readAll(path(QStringLiteral("log.doc"))), rtf);
    }

    void existingFileIsReplaced() {
        const QString fileName = path(QStringLiteral("log.txt"));
        // The old content is far longer than the new document, so bytes left over from it would
        // show if the file were overwritten without being cut to length.
        writeFile(fileName, QByteArray(100'000, 'x'));
        runWorkedExample(m_state, *m_view);
        QCOMPARE(saveAs(fileName), QString());
        QCOMPARE(foldSpaces(unrtfLines(fileName)), foldSpaces(kWorkedExampleLog));
        // The save must also leave no visible helper file of its own beside the result.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")});
    }

    void fileThatCannotBeCreated_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("missing folder") << QStringLiteral("/nonexistent-folder-of-the-test/log.txt");
        // Not even root can create a file in /proc, so this row holds for whichever user runs the
        // tests.
        QTest::newRow("folder without rights") << QStringLiteral("/proc/log.txt");
    }

    void fileThatCannotBeCreated() {
        QFETCH(QString, fileName);
        m_window->AddLogLine(QStringLiteral("line"));
        QCOMPARE(saveAs(fileName), QStringLiteral("Cannot create file ") + fileName);
        QVERIFY(!QFile::exists(fileName));
        QCOMPARE(m_window->RichEdit1->toPlainText(), QStringLiteral("line\n"));
    }

    void failedSaveLeavesTheOldFileAsItWas() {
        const QString fileName = path(QStringLiteral("log.txt"));
        const QByteArray old = "the results saved last week\n";
        writeFile(fileName, old);
        // 200 000 characters are well over the limit of 64 * 1024 = 65 536 bytes set below, so the
        // save must fail part of the way through.
        m_window->RichEdit1->setPlainText(QString(200'000, u'x'));

        // Writing past a small file-size limit fails, as on a full disk.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard one stays, so the process can raise the limit
        // again without special rights.
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString message = saveAs(fileName);
        // The limit and the signal handler are restored before the first check of the outcome,
        // since a failing check leaves the function at once and later tests would run under the
        // small limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(message, QString::fromLatin1(kFailedToSaveStreamMessage));
        QCOMPARE(readAll(fileName), old);
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")});
    }

    // A full disk, for real: a small log (the common case, written in one
    // buffered piece) and a long one over an old file, replaced as a whole or
    // written in place. The save fails with the stream message and the old
    // file keeps every byte.
    void fullDiskLeavesTheOldFileAsItWas_data() {
        QTest::addColumn<qint64>("spare");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("linked");  // written in place
        // Five lines are 5 * 66 = 330 characters before any RTF marks, few enough to stay in a
        // buffer, so the lack of space may show only when the file is flushed or closed.
        QTest::newRow("no space, 5 lines") << qint64(0) << 5 << false;
        QTest::newRow("4 KB spare, 100 lines") << qint64(4096) << 100 << false;
        QTest::newRow("4 KB spare, 451 lines") << qint64(4096) << 451 << false;
        QTest::newRow("no space, 451 lines, second hard link") << qint64(0) << 451 << true;
        QTest::newRow("4 KB spare, 451 lines, second hard link") << qint64(4096) << 451 << true;
    }

    void fullDiskLeavesTheOldFileAsItWas() {
        QFETCH(qint64, spare);
        QFETCH(int, lines);
        QFETCH(bool, linked);
        // The small disk is mounted over the test's own folder, so the old file and whatever the
        // save creates beside it share the same little space.
        const SmallDisk disk(m_folder->path());
        if (!disk.mounted()) QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs: ") + disk.error()));
        const QString fileName = path(QStringLiteral("log.txt"));
        QByteArray old;
        // The 40 lines come to 10 * 36 + 30 * 37 = 1470 bytes. The new text of 451 lines is much
        // longer, so the linked rows run out of space even when they reuse the room of the old
        // file.
        for (int line = 0; line < 40; ++line) old += "the results saved last week, line " + QByteArray::number(line) + '\n';
        writeFile(fileName, old);
        // The file that fills the disk shows up in the folder too, so it belongs to the expected
        // listing.
        QStringList files{QStringLiteral("filler"), QStringLiteral("log.txt")};
        if (linked) {
            // A second name for the same file rules out replacing it, since the other name would
            // keep the old content. This puts the save on the path that writes in place.
            QCOMPARE(::link(QFile::encodeName(fileName).constData(), QFile::encodeName(path(QStringLiteral("link.txt"))).constData()), 0);
            files << QStringLiteral("link.txt");
        }
        // Filling comes after the old file is written, so that file is complete and only the save
        // meets the shortage.
        QVERIFY(disk.fillLeaving(spare));
        for (int line = 0; line < lines; ++line) m_window->AddLogLine(kWorkedExampleLog.last());

        QCOMPARE(saveAs(fileName), QString::fromLatin1(kFailedToSaveStreamMessage));
        QCOMPARE(readAll(fileName), old);
        files.sort();
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), files);
        // A failed save must not cost the user the log: all lines are still there, plus the empty
        // block after the last break.
        QCOMPARE(m_window->RichEdit1->document()->blockCount(), lines + 1);
    }

    // What replacing the file would break is written in place instead: the
    // same file (inode) gets the new bytes and keeps its kind, links and owner.
    // A folder the user may not write is no obstacle to a file they may write.
    // A symbolic link stays one; its target gets the document.
    void filesWrittenInPlace_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("second hard link") << QStringLiteral("hardlink");
        QTest::newRow("symbolic link") << QStringLiteral("symlink");
        QTest::newRow("another owner") << QStringLiteral("owner");
        QTest::newRow("another group") << QStringLiteral("group");
        QTest::newRow("device node") << QStringLiteral("device");
        QTest::newRow("folder the user may not write") << QStringLiteral("folder");
    }

    void filesWrittenInPlace() {
        QFETCH(QString, kind);
        // The effective user decides what the system calls below may do, so the real one is not
        // asked.
        const bool root = ::geteuid() == 0;
        const QString fileName = path(QStringLiteral("log.txt"));
        const QByteArray name = QFile::encodeName(fileName);
        constexpr uid_t kNobody = 65534;
        if (kind == QStringLiteral("device")) {
            if (!root || ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("making a device node needs root");
        } else if (kind == QStringLiteral("symlink")) {
            writeFile(path(QStringLiteral("target.txt")), "old");
            // QFile::link takes the target first and the name of the new link second, so fileName
            // becomes the link that the save is given.
            QVERIFY(QFile::link(path(QStringLiteral("target.txt")), fileName));
        } else {
            writeFile(fileName, "old");
        }
        if (kind == QStringLiteral("hardlink"))
            QCOMPARE(::link(name.constData(), QFile::encodeName(path(QStringLiteral("link.txt"))).constData()), 0);
        if (kind == QStringLiteral("owner")) {
            if (!root) QSKIP("giving a file another owner needs root");
            QCOMPARE(::chown(name.constData(), kNobody, kNobody), 0);
        }
        if (kind == QStringLiteral("group")) {
            if (!root) QSKIP("giving a file a group of another user needs root");
            // The owner stays the user running the test and only the group changes, which
            // separates this case from the one above.
            QCOMPARE(::chown(name.constData(), ::geteuid(), kNobody), 0);
        }
        struct stat before{};
        // stat follows symbolic links, so for that kind the values describe the target. They are
        // taken after the links and owners are set up, because the save has to preserve exactly
        // this state.
        QCOMPARE(::stat(name.constData(), &before), 0);
        runWorkedExample(m_state, *m_view);

        QString message;
        if (kind == QStringLiteral("folder")) {
            // As another user where the test runs as root: root writes anywhere.
            const QByteArray folder = QFile::encodeName(m_folder->path());
            // Root keeps the folder and drops to another user, who may enter it at 0755 but not
            // write. A user without root owns the folder and so takes the write permission from
            // himself with 0555.
            QCOMPARE(::chmod(folder.constData(), root ? 0755 : 0555), 0);
            // The guard also runs when a check below leaves the function early. Without it, later
            // tests would run as the other user and the temporary folder could not be emptied. The
            // user comes back before the group, because changing the group needs root's rights.
            const auto restore = qScopeGuard([&] {
                if (root) QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0);
                ::chmod(folder.constData(), 0700);
            });
            if (root) {
                QCOMPARE(::chown(name.constData(), kNobody, kNobody), 0);
                // The change of owner makes the values read earlier out of date, so they are read
                // again for the comparison after the save.
                QCOMPARE(::stat(name.constData(), &before), 0);
                // The group is changed first: once the effective user is no longer root, the
                // process may not switch to this group.
                QCOMPARE(::setegid(kNobody), 0);
                QCOMPARE(::seteuid(kNobody), 0);
            }
            // A plain access() would test the real user, which is still root after seteuid.
            // AT_EACCESS tests the effective user, the one the save runs as.
            QVERIFY(::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0);
            message = saveAs(fileName);
        } else {
            message = saveAs(fileName);
        }
        QCOMPARE(message, QString());

        struct stat after{};
        QCOMPARE(::stat(name.constData(), &after), 0);
        // A symbolic link is left out because stat reports its target, which may itself be
        // replaced by a new file without harm to the link.
        if (kind != QStringLiteral("symlink")) QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_nlink, before.st_nlink);
        if (kind != QStringLiteral("device")) QCOMPARE(foldSpaces(unrtfLines(fileName)), foldSpaces(kWorkedExampleLog));
        if (kind == QStringLiteral("hardlink")) QCOMPARE(readAll(path(QStringLiteral("link.txt"))), readAll(fileName));
        if (kind == QStringLiteral("symlink")) QVERIFY(QFileInfo(fileName).isSymLink());
    }

    // A named pipe gets the document through the pipe; with nobody reading
    // it, the save fails at once instead of waiting for a reader.
    void namedPipe() {
        const QString fileName = path(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0644), 0);
        m_window->AddLogLine(QStringLiteral("line"));
        // With no reader at the other end, the save reports the same message as for a file that
        // cannot be created. It leaves the pipe usable for the second half of the test.
        QCOMPARE(saveAs(fileName), QStringLiteral("Cannot create file ") + fileName);

        QProcess reader;
        reader.start(QStringLiteral("cat"), {fileName});
        QVERIFY(reader.waitForStarted());
        // The save waits until cat has opened the pipe.
        QString message = QStringLiteral("<not saved>");
        // waitForStarted tells only that cat is running, not that it has opened the pipe, so early
        // saves may still be refused. 100 attempts with 20 ms between them allow about two
        // seconds.
        for (int attempt = 0; attempt < 100 && !message.isEmpty(); ++attempt) {
            message = saveAs(fileName);
            if (!message.isEmpty()) QTest::qWait(20);
        }
        QCOMPARE(message, QString());
        // cat ends when the writing end is closed, so this also shows that the save does not keep
        // the pipe open.
        QVERIFY(reader.waitForFinished(10000));
        QVERIFY(reader.readAllStandardOutput().startsWith("{\\rtf1"));
        QVERIFY(QFileInfo(fileName).isFile() == false);
    }

    void cancelledDialogChangesNothing() {
        // An empty name stands for a cancelled dialog. The handler then raises no message and
        // writes no file.
        m_window->m_askSaveFileName = [] { return QString(); };
        QCOMPARE(messageOf([this] { m_window->Savetofile1Click(); }), QString());
        QVERIFY(QDir(m_folder->path()).isEmpty());
    }

    // The real dialog as a user drives it: a folder's name and Enter open the
    // folder; switching to "All (*.*)" keeps the typed name and lists every
    // file, with or without a dot; only the name the user typed is written.
    void saveDialogWritesOnlyChosenNames() {
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("results")));
        writeFile(path(QStringLiteral("results/README")), "no dot");
        writeFile(path(QStringLiteral("results/old.txt")), "old");
        QFileDialog* dialog = m_window->SaveDialog1();
        dialog->setDirectory(m_folder->path());
        m_window->AddLogLine(QStringLiteral("line"));

        QString openedFolder;
        QStringList typeCaptions;
        QString nameAfterSwitch;
        QStringList listedUnderAll;
        // Savetofile1Click returns only when the dialog is closed, so the user's steps must be
        // queued before the call. They run from the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A failed check in here leaves only the lambda. Without the guard the dialog would
            // stay open and the test would hang in Savetofile1Click.
            const auto closeIfStillOpen = qScopeGuard([open] {
                if (open && open->isVisible()) open->reject();
            });
            QVERIFY(open == dialog);
            // These are the object names inside Qt's own dialog. A native dialog of the desktop
            // has no such child widgets, so the search would return null.
            auto* nameEdit = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* types = open->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* list = open->findChild<QListView*>(QStringLiteral("listView"));
            QVERIFY(nameEdit && types && list);
            for (int index = 0; index < types->count(); ++index) typeCaptions << types->itemText(index);

            QTest::keyClicks(nameEdit, QStringLiteral("results"));
            QTest::keyClick(nameEdit, Qt::Key_Return);
            QVERIFY(open->isVisible());
            openedFolder = open->directory().absolutePath();
            QCOMPARE(nameEdit->text(), QString());
            QCOMPARE(types->currentText(), QStringLiteral("Text (*.txt)"));

            QTest::keyClicks(nameEdit, QStringLiteral("log.txt"));
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);  // "All (*.*)"
            nameAfterSwitch = nameEdit->text();
            const auto listed = [list] {
                QStringList names;
                for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                    names << list->model()->index(row, 0, list->rootIndex()).data().toString();
                names.sort();
                return names;
            };
            // The dialog's file model reads folders in the background, so the rows may arrive late
            // and the comparison is retried for a while. The plain sort puts capitals first, hence
            // README before old.txt.
            QTRY_COMPARE(listed(), (QStringList{QStringLiteral("README"), QStringLiteral("old.txt")}));
            listedUnderAll = listed();
            QTest::keyClick(nameEdit, Qt::Key_Return);
        });
        QCOMPARE(messageOf([this] { m_window->Savetofile1Click(); }), QString());

        QCOMPARE(typeCaptions, (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("All (*.*)")}));
        QCOMPARE(openedFolder, path(QStringLiteral("results")));
        QCOMPARE(nameAfterSwitch, QStringLiteral("log.txt"));
        QCOMPARE(listedUnderAll, (QStringList{QStringLiteral("README"), QStringLiteral("old.txt")}));
        // Enter on the folder's name must only have opened it, so nothing new stands beside
        // "results".
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("results")});
        // QDir sorts by name without regard to case by default, so README comes last here, unlike
        // in the list taken from the dialog.
        QCOMPARE(QDir(path(QStringLiteral("results"))).entryList(QDir::Files),
                 (QStringList{QStringLiteral("log.txt"), QStringLiteral("old.txt"), QStringLiteral("README")}));
        QVERIFY(readAll(path(QStringLiteral("results/log.txt"))).startsWith("{\\rtf1"));
    }

    // The real dialog: its settings, ".txt" for a name without extension, no
    // question over an existing file, the previous name proposed next time.
    void saveDialog() {
        QFileDialog* dialog = m_window->SaveDialog1();
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
        // The file types' captions and patterns are checked where the dialog is driven.
        QCOMPARE(dialog->nameFilters().size(), 2);
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Text (*.txt)"));
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        m_window->AddLogLine(QStringLiteral("line"));

        QString proposed;
        bool askedAQuestion = false;
        // Answers the dialog once it is open: notes the proposed name, types one.
        auto answerWith = [&](const QString& typed) {
            // The typed name is copied because the parameter is gone when the timer fires. The
            // other variables are captured by reference and are still alive, as the timer fires
            // while this test waits in Savetofile1Click.
            QTimer::singleShot(0, this, [&, typed] {
                auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(open == dialog);
                auto* nameEdit = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nameEdit);
                proposed = nameEdit->text();
                nameEdit->setText(typed);
                QTest::keyClick(nameEdit, Qt::Key_Return);
                // A question over the existing file would be modal now.
                QTimer::singleShot(0, this, [&] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        askedAQuestion = true;
                        box->accept();
                    }
                });
            });
        };

        dialog->setDirectory(m_folder->path());
        answerWith(path(QStringLiteral("noext")));
        QCOMPARE(messageOf([this] { m_window->Savetofile1Click(); }), QString());
        QCOMPARE(proposed, QString());
        // The name was typed without an extension, and the dialog's default suffix turned "noext"
        // into "noext.txt".
        QVERIFY(readAll(path(QStringLiteral("noext.txt"))).startsWith("{\\rtf1"));

        writeFile(path(QStringLiteral("old.txt")), "old");
        answerWith(path(QStringLiteral("old.txt")));
        QCOMPARE(messageOf([this] { m_window->Savetofile1Click(); }), QString());
        // The proposal is the bare name with the suffix that was added, not the full path that was
        // typed.
        QCOMPARE(proposed, QStringLiteral("noext.txt"));
        QVERIFY(!askedAQuestion);
        // The log has not changed between the two saves, so equal bytes prove that the old content
        // is gone completely.
        QCOMPARE(readAll(path(QStringLiteral("old.txt"))), readAll(path(QStringLiteral("noext.txt"))));

        // Escape cancels: nothing is written.
        QTimer::singleShot(0, this, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        // The file is removed before the dialog opens, so its presence afterwards could only mean
        // that the cancelled dialog had saved after all.
        QFile::remove(path(QStringLiteral("old.txt")));
        QCOMPARE(messageOf([this] { m_window->Savetofile1Click(); }), QString());
        QVERIFY(!QFile::exists(path(QStringLiteral("old.txt"))));
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots. The include
// below brings in the meta-object code, needed here because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
