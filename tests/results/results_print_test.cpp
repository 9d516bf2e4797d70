// Printing the log on a real print queue: a private CUPS server (started by
// cups_harness.sh) with a file queue that keeps each job's PDF, read back
// with pdftotext. Whatever part is missing makes the test fail. Printing runs
// beside the windows: a print's failure comes as the application's error box
// once it has ended, which the tests read and close.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <memory>

#include "print_server.h"
#include "results_test_view.h"
#include "stats/exceptions.h"

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(" could not be run: ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// Reads and closes, with OK, every message box that opens while it exists.
class BoxReader : public QObject {
public:
    BoxReader() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

}  // namespace

class ResultsPrintTest : public QObject {
    Q_OBJECT

private:
    QDir m_server;
    std::unique_ptr<TResults> m_window;
    bool m_serverStarted = false;

    QString harness() const { return QStringLiteral(CUPS_HARNESS); }
    QString printedPdf() const { return m_server.filePath(QStringLiteral("printed.pdf")); }

    // Prints through the window and waits until the print has ended; returns
    // the message of Print's refusal or of the box the print ended with.
    QString print() {
        const QString message = messageOf([this] { m_window->Print1Click(); });
        if (!message.isEmpty()) return message;
        return waitForTheEnd(60000);
    }

    // Waits until the print under way has ended; returns the texts of the boxes shown.
    QString waitForTheEnd(qint64 limitMs) {
        BoxReader boxes;
        QElapsedTimer waited;
        waited.start();
        while (m_window->isPrinting() && waited.elapsed() < limitMs) QTest::qWait(20);
        if (m_window->isPrinting()) return QStringLiteral("<still printing>");
        return boxes.texts.join(u'\n');
    }

    // Prints through the window and waits until the queue has written the PDF.
    QString printAndWait() {
        QFile::remove(printedPdf());
        const QString message = print();
        if (!message.isEmpty()) return message;
        for (int waited = 0; waited < 300; ++waited) {
            const Run pending = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), QStringLiteral("FILEPDF")});
            if (pending.exitCode == 0 && pending.output.trimmed().isEmpty() && QFile::exists(printedPdf()))
                return {};
            QThread::msleep(100);
        }
        return QStringLiteral("the job did not reach the PDF within 30 s");
    }

    QStringList printedLines() const {
        const Run text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printedPdf(), QStringLiteral("-")});
        if (text.exitCode != 0) return {QStringLiteral("<pdftotext failed> ") + text.output};
        QStringList lines;
        for (QString line : text.output.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
            line = line.simplified();
            if (!line.isEmpty()) lines << line;
        }
        return lines;
    }

    int printedPages() const {
        const Run info = run(QStringLiteral("pdfinfo"), {printedPdf()});
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }

    static QStringList simplified(QStringList lines) {
        for (QString& line : lines) line = line.simplified();
        return lines;
    }

private slots:
    void initTestCase() {
        // One folder per build tree, with a short name: the server's socket
        // path must stay short. A server that a crashed run left is stopped.
        m_server.setPath(QDir::temp().filePath(
            QStringLiteral("corrcompare-print-%1").arg(qHash(QStringLiteral(QT_TESTCASE_BUILDDIR)), 0, 16)));
        const Run leftover = run(harness(), {QStringLiteral("stop"), m_server.path()});
        QVERIFY2(leftover.exitCode == 0, qPrintable(leftover.output));
        QVERIFY(m_server.removeRecursively());
        QVERIFY(QDir().mkpath(m_server.filePath(QStringLiteral("home"))));
        // The test's print clients see only the private server, with no
        // per-user or environment default printer of their own.
        qputenv("CUPS_SERVER", QFile::encodeName(m_server.filePath(QStringLiteral("cups.sock"))));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(m_server.path()));
        qputenv("HOME", QFile::encodeName(m_server.filePath(QStringLiteral("home"))));
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");

        const Run started = run(harness(), {QStringLiteral("start"), m_server.path()});
        QVERIFY2(started.exitCode == 0, qPrintable(QStringLiteral("The print server could not be started: ") + started.output));
        m_serverStarted = true;
    }

    void cleanupTestCase() {
        m_window.reset();
        if (m_serverStarted) {
            const Run stopped = run(harness(), {QStringLiteral("stop"), m_server.path()});
            QVERIFY2(stopped.exitCode == 0, qPrintable(stopped.output));
            m_server.removeRecursively();
        }
    }

    void init() { m_window = std::make_unique<TResults>(); }
    void cleanup() { m_window.reset(); }

    // Runs first, while the server has a queue but no default printer.
    void noDefaultPrinter() {
        m_window->AddLogLine(QStringLiteral("line"));
        QCOMPARE(print(), QString::fromLatin1(kNoDefaultPrinterMessage) + u'.');
        QCOMPARE(m_window->RichEdit1->toPlainText(), QStringLiteral("line\n"));

        const Run setDefault = run(harness(), {QStringLiteral("default"), m_server.path()});
        QVERIFY2(setDefault.exitCode == 0, qPrintable(setDefault.output));
    }

    void printsTheLogLines() {
        cc::ComputeState state;
        ResultsTestView view(*m_window);
        runWorkedExample(state, view);
        QTest::keyClicks(m_window->RichEdit1, QStringLiteral("typed by the user"));
        QCOMPARE(printAndWait(), QString());
        QCOMPARE(printedPages(), 1);
        const Run info = run(QStringLiteral("pdfinfo"), {printedPdf()});
        QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("^Title: *$"),
                                                         QRegularExpression::MultilineOption)),
                 qPrintable(info.output));  // the job's title, empty
        QCOMPARE(printedLines(), simplified(kWorkedExampleLog) << QStringLiteral("typed by the user"));

        // The log's font goes into the PDF (Courier New or its metric twin).
        const Run fonts = run(QStringLiteral("pdffonts"), {printedPdf()});
        QVERIFY2(fonts.output.contains(QRegularExpression(QStringLiteral("Courier|LiberationMono"))),
                 qPrintable(fonts.output));

        // Courier New and its metric twin advance 0.6 em a letter: at 9 points
        // the first word, "nr", is 10.8 pt wide and starts one space (5.4 pt)
        // inside the printable area, whose left edge the generic PDF printer
        // puts 18 pt from the paper's.
        const Run boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), printedPdf(), QStringLiteral("-")});
        const QRegularExpressionMatch nr =
            QRegularExpression(QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">nr</word>)re"))
                .match(boxes.output);
        QVERIFY2(nr.hasMatch(), qPrintable(boxes.output));
        QCOMPARE(qRound((nr.captured(2).toDouble() - nr.captured(1).toDouble()) * 10), 108);
        QCOMPARE(qRound(nr.captured(1).toDouble() * 10), 234);
    }

    // A queue that refuses jobs: the user is told, and the log stays.
    void refusingQueueShowsABox() {
        m_window->AddLogLine(QStringLiteral("line"));
        const Run rejected = run(QStringLiteral("cupsreject"), {QStringLiteral("FILEPDF")});
        QVERIFY2(rejected.exitCode == 0, qPrintable(rejected.output));
        QFile::remove(printedPdf());
        const QString message = print();
        const Run accepted = run(QStringLiteral("cupsaccept"), {QStringLiteral("FILEPDF")});
        QVERIFY2(accepted.exitCode == 0, qPrintable(accepted.output));

        QCOMPARE(message, QStringLiteral("The print server did not take the job: Destination \"FILEPDF\" is not accepting jobs."));
        QCOMPARE(m_window->RichEdit1->toPlainText(), QStringLiteral("line\n"));
        QVERIFY(!QFile::exists(printedPdf()));
        QCOMPARE(printAndWait(), QString());  // accepted again, it prints
    }

    // A print server that takes the connection and never answers: Print
    // returns at once, the windows keep handling events with a busy pointer,
    // a second Print is refused as in progress, and the user is told at the end.
    void silentServerLeavesTheWindowsResponsive() {
        QLocalServer silent;
        const QString socket = m_server.filePath(QStringLiteral("silent.sock"));
        QLocalServer::removeServer(socket);
        QVERIFY(silent.listen(socket));
        QList<QLocalSocket*> held;
        connect(&silent, &QLocalServer::newConnection, this, [&] {
            while (QLocalSocket* connection = silent.nextPendingConnection()) held << connection;
        });
        const QByteArray realServer = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        const auto restoreServer = qScopeGuard([&] { qputenv("CUPS_SERVER", realServer); });
        // Long enough to watch the windows while the server keeps silent,
        // short enough not to wait the full limit.
        constexpr double kSilenceLimit = 4.0;
        setServerSilenceLimit(kSilenceLimit);
        const auto restoreLimit = qScopeGuard([] { setServerSilenceLimit(kServerSilenceLimit); });
        m_window->AddLogLine(QStringLiteral("line"));

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(messageOf([this] { m_window->Print1Click(); }), QString());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(m_window->isPrinting());
        QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor);

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(50);
        QTest::qWait(2000);
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
        QVERIFY(!held.isEmpty());  // the server was reached and keeps silent
        QVERIFY(m_window->isPrinting());
        QCOMPARE(messageOf([this] { m_window->Print1Click(); }), QString::fromLatin1(kPrintingInProgressMessage));

        // The server is given up after its silence: there is no default printer.
        QCOMPARE(waitForTheEnd(static_cast<qint64>(4 * kSilenceLimit * 1000)),
                 QString::fromLatin1(kNoDefaultPrinterMessage) + u'.');
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY2(ticks >= clock.elapsed() / 50 / 2, qPrintable(QString::number(ticks)));
        qDeleteAll(held);
    }

    void emptyLogPrintsOneBlankPage() {
        QCOMPARE(printAndWait(), QString());
        QCOMPARE(printedPages(), 1);
        QCOMPARE(printedLines(), QStringList());
    }

    void longLogRunsOverPages() {
        QStringList lines;
        for (int number = 1; number <= 300; ++number) lines << QStringLiteral("line %1").arg(number);
        for (const QString& line : lines) m_window->AddLogLine(line);
        QCOMPARE(printAndWait(), QString());
        QVERIFY2(printedPages() >= 3, qPrintable(QString::number(printedPages())));
        QCOMPARE(printedLines(), lines);
    }

    void secondPrintWhileOneIsSent() {
        for (int number = 1; number <= 300; ++number) m_window->AddLogLine(QStringLiteral("line %1").arg(number));
        // The windows respond between pages; a Print chosen then is refused.
        QString secondMessage = QStringLiteral("<the second Print never ran>");
        QTimer::singleShot(0, this, [&] { secondMessage = messageOf([this] { m_window->Print1Click(); }); });
        QVERIFY(!m_window->isPrinting());
        QCOMPARE(printAndWait(), QString());
        QCOMPARE(secondMessage, QString::fromLatin1(kPrintingInProgressMessage));
        QCOMPARE(printedLines().size(), 300);
        // Once the job is sent, printing works again.
        QCOMPARE(printAndWait(), QString());
    }
};

QTEST_MAIN(ResultsPrintTest)
#include "results_print_test.moc"
