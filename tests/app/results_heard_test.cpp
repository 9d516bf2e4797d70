// What a screen reader hears of the analysis windows' results, read through
// Qt's accessibility interface: every label that shows a result gives its
// current text as its name (what the label is for is its description), the
// "Many comparisons" window is a window, and its table says in words which
// rows are significant. The same seen from
// outside over AT-SPI, with the announcements of new results, is
// results_heard_x11_test.sh.

#include <QAccessible>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "comparison_table_model.h"
#include "dependent_window.h"
#include "many_comparisons_window.h"
#include "power_window.h"
#include "ui_power_window.h"

namespace {

// The label's name is its text, and its description says what it is for.
void checkHeard(QLabel* label)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
    QCOMPARE(accessible->text(QAccessible::Name), label->text());
    QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(label->objectName()));
}

template <class T>
T* child(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    return widget;
}

}  // namespace

class ResultsHeardTest : public QObject {
    Q_OBJECT

private slots:
    // The three answers and the sentence, before and after a change.
    void powerAnswers()
    {
        PowerWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const char* labels[] = {"powerAnswer", "sampleSizeAnswer", "detectableAnswer", "sentenceLabel"};
        for (const char* name : labels) checkHeard(child<QLabel>(&window, name));
        QVERIFY(child<QLabel>(&window, "powerAnswer")->text().startsWith(QStringLiteral("Power = ")));

        window.form()->n1Spin->setValue(window.form()->n1Spin->value() + 7);
        for (const char* name : labels) checkHeard(child<QLabel>(&window, name));
    }

    // The recommendation, and the message of an impossible matrix.
    void dependentMessage()
    {
        DependentWindow window([](const QString&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        checkHeard(child<QLabel>(&window, "recommendationLabel"));
        const char* entries[][2] = {{"rjkEdit", ".9"}, {"rjhEdit", ".9"}, {"rkhEdit", "-.9"}, {"nEdit", "50"}};
        for (const auto& [name, text] : entries) child<QLineEdit>(&window, name)->setText(QString::fromLatin1(text));
        window.compute();
        QLabel* message = child<QLabel>(&window, "messageLabel");
        QVERIFY2(message->text().contains(QStringLiteral("cannot all hold in one sample")), qPrintable(message->text()));
        checkHeard(message);
    }

    // A window that says it is one, the summary, and significance in words
    // beside the tint and the bold.
    void manyComparisons()
    {
        ManyComparisonsWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Many comparisons"));

        window.loadTable(QStringLiteral("label\tr1\tn1\tr2\tn2\n"
                                        "strong\t.8\t100\t.2\t100\n"
                                        "weak\t.5\t50\t.3\t60\n"
                                        "unread\t.5\t\t.3\t60\n"),
                         QStringLiteral("Pasted"));
        checkHeard(child<QLabel>(&window, "SummaryLabel"));

        const ComparisonTableModel& model = window.model();
        const int column = ComparisonTableModel::SignificanceColumn;
        QCOMPARE(model.columnCount(), int(cc::multi::kResultColumnCount) + 1);
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(),
                 QStringLiteral("Significance at α = .05 (p unadjusted)"));
        const QString expected[] = {QStringLiteral("significant"), QStringLiteral("not significant"), QString()};
        for (int row = 0; row < 3; ++row)
            QCOMPARE(model.index(row, column).data().toString(), expected[row]);
        // The saved table keeps its columns.
        QVERIFY(!window.csvText().contains(QStringLiteral("ignifican")));
        QVERIFY(!window.copyText().contains(QStringLiteral("ignifican")));
    }
};

QTEST_MAIN(ResultsHeardTest)
#include "results_heard_test.moc"
