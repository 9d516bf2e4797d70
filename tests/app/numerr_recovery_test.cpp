// A statistical routine that fails ends the program with status 1 after its
// "Error" box, as it always has; the log the user built is not lost with it.
// The program runs as a child process (this binary with CORRCOMPARE_NUMERR_CHILD
// set), driven by keys through the real windows; it prints each box it closes.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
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
#include "message_boxes.h"
#include "umain.h"
#include "uresults.h"

namespace {

constexpr const char* kChildVariable = "CORRCOMPARE_NUMERR_CHILD";

// The child: the worked example's first Compute, a line typed into the log,
// then r = 40 with N = -0.1, which ends in the incomplete beta function.
// Every box is printed as "caption|text" and closed with its OK button.
int runChild() {
    TMain mainWindow;
    Main = &mainWindow;
    TResults resultsWindow;
    Results = &resultsWindow;
    mainWindow.show();

    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            std::printf("%s|%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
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

}  // namespace

class NumErrRecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void failedRoutineKeepsTheLog() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);

        // The routine's box first, unchanged; then the one that says where the log is.
        const QStringList boxes = output.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0], QStringLiteral("Error|Bad argument in routine BETAI"));
        const QString folder = QDir(data.path()).filePath(QStringLiteral("corrcompare"));
        const QRegularExpressionMatch kept =
            QRegularExpression(QStringLiteral("^(.*)\\|The results log of this session was kept in the file (%1/results-log-[-0-9]+\\.rtf)$")
                                   .arg(QRegularExpression::escape(folder)))
                .match(boxes[1]);
        QVERIFY2(kept.hasMatch(), qPrintable(boxes[1]));
        QCOMPARE(kept.captured(1), Application::title());

        // Read back by an independent RTF reader: the session's lines and the typed note.
        QProcess reader;
        reader.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), kept.captured(2)});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        QStringList lines;
        for (const QString& line : QString::fromLatin1(reader.readAllStandardOutput()).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(u"###") && !line.startsWith(u"-----")) lines << line.simplified();
        QCOMPARE(lines, (QStringList{QStringLiteral("nr z p12"), QStringLiteral("1 1.22 .2236"),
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
