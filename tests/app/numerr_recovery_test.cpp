// A statistical routine that fails ends the program with status 1 after its
// "Error" box, as it always has; the log the user built is not lost with it.
// The program runs as a child process (this binary with CORRCOMPARE_NUMERR_CHILD
// set), driven by keys through the real windows; it prints each box it closes.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

#include "application.h"
#include "log_recovery.h"
#include "fatal_error.h"
#include "message_boxes.h"
#include "umain.h"
#include "tests/support/small_disk.h"
#include "results_window_instance.h"
#include "uresults.h"

namespace {

constexpr const char* kChildVariable = "CORRCOMPARE_NUMERR_CHILD";

const char* iconName(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Information:
        return "information";
    case QMessageBox::Warning:
        return "warning";
    case QMessageBox::Critical:
        return "critical";
    default:
        return "other";
    }
}

// The child: the worked example's first Compute, a line typed into the log,
// then r = 40 with N = -0.1, which ends in the incomplete beta function.
// Every box is printed as "caption|icon|text" and closed with its OK button.
int runChild() {
    TMain mainWindow;
    Main = &mainWindow;
    TResults resultsWindow;
    Results = &resultsWindow;
    mainWindow.setResultsWindowSource([&]() -> TResults& { return resultsWindow; });
    mainWindow.show();

    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            std::printf("%s|%s|%s\n", qPrintable(box->windowTitle()), iconName(box->icon()), qPrintable(box->text()));
            std::fflush(stdout);
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);

    const auto compute = [&](const QStringList& entries) {
        QLineEdit* edits[] = {mainWindow.Edit1, mainWindow.Edit2, mainWindow.Edit3, mainWindow.Edit4};
        for (int index = 0; index < 4; ++index) {
            edits[index]->selectAll();
            QTest::keyClicks(edits[index], entries[index]);
        }
        QTest::keyClick(mainWindow.Edit4, Qt::Key_Return);
    };
    QTimer::singleShot(0, [&] {
        compute({QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60")});
        QTest::keyClicks(resultsWindow.RichEdit1, QStringLiteral("typed note"));
        compute({QStringLiteral("40"), QStringLiteral("-0.1"), QStringLiteral("0.3"), QStringLiteral("60")});
        std::printf("the failed routine came back\n");
    });
    return Application::exec();
}

// The log read back by an independent RTF reader, one simplified line each.
QStringList unrtfLines(const QString& fileName) {
    QProcess reader;
    reader.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), fileName});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {QStringLiteral("<unrtf failed>")};
    QStringList lines;
    for (const QString& line : QString::fromLatin1(reader.readAllStandardOutput()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u"###") && !line.startsWith(u"-----")) lines << line.simplified();
    return lines;
}

}  // namespace

class NumErrRecoveryTest : public QObject {
    Q_OBJECT

private slots:
    // The data folder first; where it cannot be made, the temporary folder;
    // where that is full too, the home folder. Where every one fails, the
    // box names each folder tried with the system's reason, under the
    // warning icon.
    void failedRoutineKeepsTheLog_data() {
        QTest::addColumn<QString>("keptIn");
        QTest::newRow("data folder") << QStringLiteral("data");
        QTest::newRow("data folder cannot be made: temporary folder") << QStringLiteral("temp");
        QTest::newRow("temporary folder full too: home folder") << QStringLiteral("home");
        QTest::newRow("every folder fails") << QString();
    }

    void failedRoutineKeepsTheLog() {
        QFETCH(QString, keptIn);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QDir folders(base.path());
        // A data folder below a plain file cannot be made.
        QString dataHome = folders.filePath(QStringLiteral("data"));
        if (keptIn != QStringLiteral("data")) {
            dataHome = folders.filePath(QStringLiteral("not-a-folder"));
            QFile file(dataHome);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The temporary and home folders, on a full disk where they fail.
        QVERIFY(folders.mkpath(QStringLiteral("disk")));
        const SmallDisk disk(folders.filePath(QStringLiteral("disk")), 64);
        const bool tempFails = keptIn == QStringLiteral("home") || keptIn.isEmpty();
        const bool homeFails = keptIn.isEmpty();
        if ((tempFails || homeFails) && !disk.mounted())
            QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs: ") + disk.error()));
        const QString temp = folders.filePath(tempFails ? QStringLiteral("disk/tmp") : QStringLiteral("tmp"));
        const QString home = folders.filePath(homeFails ? QStringLiteral("disk/home") : QStringLiteral("home"));
        QVERIFY(QDir().mkpath(temp) && QDir().mkpath(home));
        if (tempFails || homeFails) QVERIFY(disk.fillLeaving(0));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("TMPDIR"), temp);
        environment.insert(QStringLiteral("HOME"), home);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);

        // The routine's box first, unchanged; then the one that says where the log is.
        const QStringList boxes = output.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0], QStringLiteral("Error|critical|Bad argument in routine BETAI"));
        const QString title = Application::title();
        // One recovery file at most, and no half-written one beside it.
        const QStringList pattern{QStringLiteral("results-log-*")};
        const QStringList leftOver = QDir(temp).entryList(pattern, QDir::Files | QDir::Hidden) +
                                     QDir(home).entryList(pattern, QDir::Files | QDir::Hidden);
        QCOMPARE(leftOver.size(), keptIn == QStringLiteral("temp") || keptIn == QStringLiteral("home") ? 1 : 0);
        if (keptIn.isEmpty()) {
            const QString dataFolder = dataHome + QStringLiteral("/corrcompare");
            QCOMPARE(boxes[1], QStringLiteral("%1|warning|The results log of this session could not be kept: no folder "
                                              "would take it (%2: Not a directory; %3: No space left on device; "
                                              "%4: No space left on device)")
                                   .arg(title, dataFolder, temp, home));
            return;
        }
        const QString folder = keptIn == QStringLiteral("data")   ? dataHome + QStringLiteral("/corrcompare")
                               : keptIn == QStringLiteral("temp") ? temp
                                                                  : home;
        const QRegularExpressionMatch kept =
            QRegularExpression(QStringLiteral("^%1\\|information\\|The results log of this session was kept in the "
                                              "file (%2/results-log-[-0-9]+\\.rtf)$")
                                   .arg(QRegularExpression::escape(title), QRegularExpression::escape(folder)))
                .match(boxes[1]);
        QVERIFY2(kept.hasMatch(), qPrintable(boxes[1]));
        QCOMPARE(unrtfLines(kept.captured(1)), (QStringList{QStringLiteral("nr z p12"), QStringLiteral("1 1.22 .2236"),
                                                            QStringLiteral("typed note")}));
    }
};

int main(int argc, char** argv) {
    Application application(argc, argv);
    installNumericBoxes();
    if (qEnvironmentVariableIsSet(kChildVariable)) return runChild();
    NumErrRecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "numerr_recovery_test.moc"
