// What a screen reader gets from the two windows, read through Qt's
// accessibility interface: every control says what it holds, no two alike,
// the row titles are linked to their entries, and the log is named.
// Keyboard use is the main window test's.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "application_windows.h"
#include "application.h"
#include "umain.h"
#include "results_window_instance.h"
#include "uresults.h"

namespace {

QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The controls a user reaches, in the accessible tree below a window.
void collectControls(QAccessibleInterface* node, QList<QAccessibleInterface*>& controls)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        const QAccessible::Role role = child->role();
        if (role == QAccessible::EditableText || role == QAccessible::PushButton || role == QAccessible::CheckBox)
            controls.append(child);
        collectControls(child, controls);
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ApplicationWindows> m_windows;
    TMain* m_main = nullptr;
    TResults* m_results = nullptr;

private slots:
    void initTestCase()
    {
        m_windows = std::make_unique<ApplicationWindows>();
        m_main = &m_windows->mainWindow();
        m_results = &resultsWindow();
        m_main->CheckBox1->setChecked(true);  // the Rho = 0 outputs shown too
        m_main->show();
        m_results->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        QVERIFY(QTest::qWaitForWindowExposed(m_results));
    }

    void cleanupTestCase()
    {
        m_windows.reset();
        m_main = nullptr;
        m_results = nullptr;
    }

    void namesSayWhatEachControlHolds_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int entry = QAccessible::EditableText;
        const int button = QAccessible::PushButton;
        QTest::newRow("Edit1") << "Edit1" << entry << "r of sample 1";
        QTest::newRow("Edit2") << "Edit2" << entry << "N of sample 1";
        QTest::newRow("Edit3") << "Edit3" << entry << "r of sample 2";
        QTest::newRow("Edit4") << "Edit4" << entry << "N of sample 2";
        QTest::newRow("Edit5") << "Edit5" << entry << "z of Rho1 = Rho2";
        QTest::newRow("Edit6") << "Edit6" << entry << "two-tailed significance of z";
        QTest::newRow("Edit7") << "Edit7" << entry << "two-tailed significance of r of sample 1";
        QTest::newRow("Edit8") << "Edit8" << entry << "two-tailed significance of r of sample 2";
        QTest::newRow("Button1") << "Button1" << button << "Compute";
        QTest::newRow("Button3") << "Button3" << button << "Clear";
        QTest::newRow("Button2") << "Button2" << button << "Exit";
        QTest::newRow("CheckBox1") << "CheckBox1" << int(QAccessible::CheckBox) << "Test  Rho=0";
    }

    void namesSayWhatEachControlHolds()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = accessibleOf(m_main->findChild<QWidget*>(control));
        QVERIFY(accessible);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
    }

    // Walking the main window as a screen reader does: every control has a
    // name of its own, so none is announced as a bare "edit".
    void noTwoControlsSoundAlike()
    {
        QList<QAccessibleInterface*> controls;
        collectControls(accessibleOf(m_main), controls);
        QCOMPARE(controls.size(), 12);
        QStringList names;
        for (QAccessibleInterface* control : controls) {
            const QString name = control->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(control->object()->objectName()));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
        }
    }

    // A row title is the label of the entry or field it stands before.
    void rowTitlesLabelTheirFields_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("Correlation") << "Label1" << "Edit1";
        QTest::newRow("N") << "Label2" << "Edit2";
        QTest::newRow("z") << "Label6" << "Edit5";
        QTest::newRow("significance of z") << "Label5" << "Edit6";
        QTest::newRow("significance against zero") << "Label7" << "Edit7";
    }

    void rowTitlesLabelTheirFields()
    {
        QFETCH(QString, label);
        QFETCH(QString, field);
        QAccessibleInterface* fieldAccessible = accessibleOf(m_main->findChild<QWidget*>(field));
        const auto relations = fieldAccessible->relations(QAccessible::Label);
        QCOMPARE(relations.size(), 1);
        QCOMPARE(relations.first().first->object(), m_main->findChild<QObject*>(label));
    }

    void logAndStatusLine()
    {
        QAccessibleInterface* log = accessibleOf(m_results->RichEdit1);
        QCOMPARE(log->role(), QAccessible::EditableText);
        QCOMPARE(log->text(QAccessible::Name), QStringLiteral("Result log"));
        QVERIFY(!log->text(QAccessible::Description).isEmpty());

        m_results->SetStatusText(QString::fromUtf8(cc::NoticeText));
        QAccessibleInterface* status = accessibleOf(m_results->StatusBar1->findChild<QLabel*>());
        QCOMPARE(status->text(QAccessible::Name), QString::fromUtf8(cc::NoticeText));
        QCOMPARE(status->text(QAccessible::Description), QStringLiteral("Status"));
    }
};

int main(int argc, char** argv)
{
    Application application(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
