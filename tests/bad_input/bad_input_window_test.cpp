// Bad input through the main window, as a user meets it: the entries are
// filled in (as by pasting), Compute is clicked, and every message box that
// opens is recorded and closed with its OK button.  Each class must get its
// stated boxes, the application must go on, and the log must keep every line.
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "application_windows.h"
#include "application.h"
#include "bad_input_cases.h"
#include "fatal_error.h"
#include "message_boxes.h"
#include "umain.h"
#include "results_window_instance.h"
#include "uresults.h"
#include "tests/support/box_closer.h"

namespace {

using namespace bad_input;

QString caption(Box box) {
    return box == Box::Error ? Application::title()
                             : QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

}  // namespace

class BadInputWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ApplicationWindows> m_windows;
    TMain* m_main = nullptr;
    TResults* m_results = nullptr;

    void compute(const std::array<std::string, 4>& entries) {
        QLineEdit* edits[] = {m_main->Edit1, m_main->Edit2, m_main->Edit3, m_main->Edit4};
        for (std::size_t i = 0; i < entries.size(); ++i) edits[i]->setText(QString::fromStdString(entries[i]));
        QTest::mouseClick(m_main->Button1, Qt::LeftButton);
    }

    QStringList logLines() const {
        QStringList lines = m_results->RichEdit1->toPlainText().split(u'\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }

private slots:
    void init() {
        m_windows = std::make_unique<ApplicationWindows>();
        m_main = &m_windows->mainWindow();
        m_results = &resultsWindow();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanup() {
        m_windows.reset();  // clears Main and Results
        m_main = nullptr;
        m_results = nullptr;
    }

    void eachClass_data() {
        QTest::addColumn<int>("index");
        const std::vector<BadInputCase> all = cases();
        for (std::size_t i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << static_cast<int>(i);
    }

    void eachClass() {
        QFETCH(int, index);
        const BadInputCase badInput = cases()[static_cast<std::size_t>(index)];
        BoxCloser closer;
        compute(kGoodEntries);
        QCOMPARE(closer.captionsAndTexts(), QStringList());
        const QStringList logBefore = logLines();
        QCOMPARE(logBefore, (QStringList{kShortHeader, QString::fromStdString(goodLine(1))}));

        compute(badInput.entries);
        QStringList expected;
        for (const Message& message : badInput.messages)
            expected << caption(message.box) + u'|' + QString::fromStdString(message.text);
        QCOMPARE(closer.captionsAndTexts(), expected);
        QCOMPARE(m_main->computeState().RunCount, 2);
        const QStringList logAfterBad = logLines();
        QCOMPARE(logAfterBad.mid(0, logBefore.size()), logBefore);
        QCOMPARE(logAfterBad.size(), logBefore.size() + (badInput.messages.empty() ? 1 : 0));

        // The application goes on: the next Compute works and appends below.
        closer.boxes.clear();
        compute(kGoodEntries);
        QCOMPARE(closer.captionsAndTexts(), QStringList());
        QCOMPARE(logLines(), logAfterBad + QStringList{QString::fromStdString(goodLine(3))});
        QVERIFY(m_main->isVisible());
        QVERIFY(m_results->isVisible());
    }
};

int main(int argc, char** argv) {
    Application application(argc, argv);
    installNumericBoxes();
    BadInputWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bad_input_window_test.moc"
