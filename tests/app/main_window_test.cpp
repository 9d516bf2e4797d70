// The main window as a user meets it: keys and clicks go through the real
// application object, so an exception that escapes a handler reaches the
// error box exactly as it does for a user.  Message boxes are found among the
// application's top-level widgets and closed from a timer.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <stdexcept>

#include "application_windows.h"
#include "application.h"
#include "dpi_scale.h"
#include "fatal_error.h"
#include "inference/input_check.h"
#include "message_boxes.h"
#include "stats/exceptions.h"
#include "umain.h"
#include "results_window_instance.h"
#include "uresults.h"
#include "tests/support/box_closer.h"

namespace {

const QString kShortHeader = QString::fromLatin1(cc::kShortHeader);
const QString kFullHeader = kShortHeader + QString::fromLatin1(cc::kColumnHeader);
const QString kNotice = QString::fromUtf8(cc::NoticeText);
// The box of a failure that brings no message of its own.
const QString kUnforeseenText = QStringLiteral("The action failed for a reason the program did not foresee.");

// An object whose every event fails, for the error box of events other than
// those of the two windows.
class FailingObject : public QObject {
public:
    explicit FailingObject(std::function<void()> fail) : m_fail(std::move(fail)) {}
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            m_fail();
        return QObject::event(event);
    }

private:
    std::function<void()> m_fail;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ApplicationWindows> m_windows;
    TMain* m_main = nullptr;
    TResults* m_results = nullptr;

    // Keys as a user presses them: to the widget that has the focus.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }
    // Types over the entry's selected text; an empty text deletes it.
    static void type(const QString& text)
    {
        if (text.isEmpty())
            press(Qt::Key_Backspace);
        QTest::keyClicks(focused(), text);
    }

    // Types the four entries from Edit1 on, moving on with Tab.
    static void typeEntries(const QString& r1, const QString& n1, const QString& r2, const QString& n2)
    {
        type(r1);
        press(Qt::Key_Tab);
        type(n1);
        press(Qt::Key_Tab);
        type(r2);
        press(Qt::Key_Tab);
        type(n2);
    }

    QStringList logLines() const
    {
        QStringList lines = m_results->RichEdit1->toPlainText().split(u'\n');
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    QStringList outputs() const
    {
        return {m_main->Edit5->text(), m_main->Edit6->text(), m_main->Edit7->text(),
                m_main->Edit8->text()};
    }

    void focusEdit1()
    {
        m_main->Edit1->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focused(), m_main->Edit1);
    }

private slots:
    void init()
    {
        m_windows = std::make_unique<ApplicationWindows>();
        m_main = &m_windows->mainWindow();
        m_results = &resultsWindow();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        QCOMPARE(focused(), m_main->Edit1);
    }

    void cleanup()
    {
        m_windows.reset();  // clears Main and Results
        m_main = nullptr;
        m_results = nullptr;
    }

    void windowSettings()
    {
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Compare correlations"));
        const Qt::WindowFlags flags = m_main->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(m_main->minimumSize(), m_main->maximumSize());
        QCOMPARE(m_main->size(), QSize(scaledPx(228), scaledPx(266)));
        QCOMPARE(m_main->pos(), QPoint(scaledPx(47), scaledPx(22)));
        QCOMPARE(m_main->Button1->isDefault(), true);
        QCOMPARE(m_main->Edit5->isReadOnly(), true);
        QCOMPARE(m_main->Edit6->isReadOnly(), true);
        QCOMPARE(m_main->Edit7->isReadOnly(), false);
        QCOMPARE(m_main->Edit8->isReadOnly(), false);
        QCOMPARE(m_main->CheckBox1->isChecked(), false);
        QCOMPARE(m_main->computeState().RunCount, 0);
        QCOMPARE(m_main->computeState().HeaderState, 0);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<bool>("tabStop");
        QTest::addColumn<bool>("visible");
        // Labels size themselves to their caption: only their place is fixed.
        auto row = [](const char* name, const char* caption, QRect design, bool tabStop, bool visible) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << design
                                << tabStop << visible;
        };
        row("Label1", "Correlation", QRect(10, 32, 0, 0), false, true);
        row("Label2", "N", QRect(12, 71, 0, 0), false, true);
        row("Label3", "Sample 1", QRect(111, 4, 0, 0), false, true);
        row("Label4", "Sample 2", QRect(171, 4, 0, 0), false, true);
        row("Label5", "  Two tailed sig. =~ ", QRect(0, 197, 0, 0), false, true);
        row("Label6", "Rho1=Rho2:   z=", QRect(5, 159, 0, 0), false, true);
        row("Label7", "Two tailed sig.=", QRect(10, 129, 0, 0), false, false);
        row("Label8", "Rho1       Rho2", QRect(118, 102, 0, 0), false, false);
        row("Edit1", "", QRect(113, 27, 49, 21), true, true);
        row("Edit2", "", QRect(113, 64, 49, 21), true, true);
        row("Edit3", "", QRect(171, 27, 49, 21), true, true);
        row("Edit4", "", QRect(171, 64, 49, 21), true, true);
        row("Button1", "&Compute", QRect(6, 228, 73, 30), true, true);
        row("Button2", "E&xit", QRect(162, 228, 66, 30), true, true);
        row("Edit5", "", QRect(113, 155, 109, 21), false, true);
        row("Edit6", "", QRect(113, 192, 109, 21), false, true);
        row("Button3", "Cl&ear", QRect(91, 228, 59, 30), true, true);
        row("CheckBox1", "&Test  Rho=0", QRect(6, 102, 100, 21), true, true);
        row("Edit7", "", QRect(113, 126, 49, 21), false, false);
        row("Edit8", "", QRect(171, 124, 49, 21), false, false);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, design);
        QFETCH(bool, tabStop);
        QFETCH(bool, visible);
        auto* control = m_main->findChild<QWidget*>(name);
        QVERIFY(control);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else
            text = qobject_cast<QLineEdit*>(control)->text();
        QCOMPARE(text, caption);
        QCOMPARE(control->pos(), scaledRect(design).topLeft());
        if (design.width() > 0)
            QCOMPARE(control->geometry(), scaledRect(design));
        QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), tabStop);
        QCOMPARE(control->isVisible(), visible);
    }

    // The three Computes of the worked example, started by Enter, Alt+C and
    // a click on Compute.
    void workedExample()
    {
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QCOMPARE(outputs(), (QStringList{"1.22", ".2236", ".0002", ".0199"}));
        QCOMPARE(logLines(), (QStringList{kShortHeader, "  1    1.22    .2236"}));
        QCOMPARE(m_results->statusText(), kNotice);
        QVERIFY(m_results->isVisible());
        QCOMPARE(focused(), m_main->Edit1);
        QCOMPARE(m_main->Edit1->selectedText(), QStringLiteral("0.5"));
        QCOMPARE(QApplication::activeWindow(), m_main);

        press(Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(m_main->CheckBox1->isChecked());
        press(Qt::Key_Tab);  // from the check box round to Edit1
        QCOMPARE(focused(), m_main->Edit1);
        typeEntries(QStringLiteral("0.25"), QStringLiteral("40"), QStringLiteral("-0.1"), QStringLiteral("8"));
        press(Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(m_main->computeState().RunCount, 2);
        QCOMPARE(outputs(), (QStringList{".75", ".4553", ".1198", ".8137"}));
        QCOMPARE(logLines().mid(2),
                 (QStringList{kFullHeader,
                              "  2    .75    .4553    0.250   40    0.120-   0.100    8    0.814"}));
        QCOMPARE(m_results->statusText(), kNotice);

        QTRY_COMPARE(focused(), m_main->Edit1);
        typeEntries(QStringLiteral("0.62"), QStringLiteral("25"), QStringLiteral("0.1"), QStringLiteral("12"));
        QTest::mouseClick(m_main->Button1, Qt::LeftButton);
        QCOMPARE(outputs(), (QStringList{"1.58", ".1144", ".0009", ".7572"}));
        QCOMPARE(logLines(),
                 (QStringList{kShortHeader, "  1    1.22    .2236", kFullHeader,
                              "  2    .75    .4553    0.250   40    0.120-   0.100    8    0.814",
                              "  3    1.58    .1144    0.620   25    0.001   0.100   12    0.757"}));
        QCOMPARE(m_results->statusText(), QString());
        QCOMPARE(focused(), m_main->Edit1);
        QCOMPARE(m_main->computeState().HeaderState, 2);
    }

    // A window manager may pass the focus to the results window and back
    // after a Compute, even twice before Qt has caught up; Edit1 is still
    // selected in the end, until the user types.
    void entrySelectedAfterFocusBounce()
    {
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QTRY_VERIFY(m_results->windowHandle()->isExposed());
        QTRY_COMPARE(QApplication::activeWindow(), m_main);
        m_results->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_results);
        m_main->activateWindow();
        m_results->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_results);
        QTest::qWait(50);
        m_main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_main);
        QTest::qWait(50);
        QCOMPARE(focused(), m_main->Edit1);
        QCOMPARE(m_main->Edit1->selectedText(), QStringLiteral("0.5"));

        // Once the user has clicked into Edit1, a bounce leaves it alone.
        QTest::mouseClick(m_main->Edit1, Qt::LeftButton, {}, QPoint(2, m_main->Edit1->height() / 2));
        QCOMPARE(m_main->Edit1->selectedText(), QString());
        m_results->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_results);
        m_main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_main);
        QTest::qWait(50);
        QCOMPARE(m_main->Edit1->selectedText(), QString());
    }

    // A first good Compute, then a failing one: the box shows what the user
    // must see, the application goes on, and the next Compute works with the
    // failed line number used up.
    void failures_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("boxes");  // "caption|text", in the order shown
        QTest::addColumn<QStringList>("outputs");
        const QString title = Application::title();
        const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QStringList unchanged{"1.22", ".2236", ".0002", ".0199"};
        auto error = [&](const char* text) { return title + u'|' + QString::fromUtf8(text); };

        QTest::newRow("not a number")
            << QStringList{"abc", "50", "", "60"}
            << QStringList{error("'abc' is not a valid floating point value.")} << unchanged;
        QTest::newRow("empty entry")
            << QStringList{"0.5", "50", "", "60"}
            << QStringList{error("'' is not a valid floating point value.")} << unchanged;
        QTest::newRow("spaces and comma kept in the message")
            << QStringList{" 0,5 ", "50", "0.3", "60"}
            << QStringList{error("' 0,5 ' is not a valid floating point value.")} << unchanged;
        QTest::newRow("beyond the double range")
            << QStringList{"1e400", "50", "0.3", "60"} << QStringList{error("Floating point overflow.")}
            << unchanged;
        QTest::newRow("r = 1")
            << QStringList{"1", "50", "0.3", "60"}
            << QStringList{error("Floating point division by zero.")} << unchanged;
        QTest::newRow("r = -1, n = 2")
            << QStringList{"-1", "2", "0.3", "60"}
            << QStringList{error("Invalid floating point operation.")} << unchanged;
        QTest::newRow("|r| > 1: math error, then invalid operation")
            << QStringList{"2", "50", "0.3", "60"}
            << QStringList{executable + QStringLiteral("|sqrt: DOMAIN error"), error("Invalid floating point operation.")}
            << unchanged;
        QTest::newRow("no degree of freedom")
            << QStringList{"0.5", "50", "0.3", "2.5"}
            << QStringList{error("Invalid floating point operation.")}
            << QStringList{"1.22", ".2236", ".0002", ".0199"};
        QTest::newRow("n = 3: p1 and p2 written first")
            << QStringList{"0.5", "3", "0.3", "60"}
            << QStringList{error("Floating point division by zero.")}
            << QStringList{"1.22", ".2236", ".6667", ".0199"};
    }

    void failures()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, outputs);
        BoxCloser closer;
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QCOMPARE(closer.boxes.size(), 0);
        const QStringList logBefore = logLines();

        typeEntries(entries[0], entries[1], entries[2], entries[3]);
        press(Qt::Key_Return);
        QCOMPARE(closer.captionsAndTexts(), boxes);
        for (const ShownBox& box : closer.boxes) {
            QCOMPARE(box.icon, QMessageBox::Critical);
            QVERIFY(box.onlyOk);
            QCOMPARE(box.modality, Qt::ApplicationModal);
        }
        QCOMPARE(this->outputs(), outputs);
        QCOMPARE(logLines(), logBefore);
        QCOMPARE(m_results->statusText(), QString());
        QCOMPARE(m_main->computeState().RunCount, 2);
        // The window that was active and the control that had the focus get
        // them back.
        QTRY_COMPARE(QApplication::activeWindow(), m_main);
        QTRY_COMPARE(focused(), m_main->Edit4);

        closer.boxes.clear();
        focusEdit1();
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QCOMPARE(closer.boxes.size(), 0);
        QCOMPARE(logLines().back(), QStringLiteral("  3    1.22    .2236"));
    }

    // A failing first Compute leaves its header in the log.
    void failedFirstComputeKeepsHeader()
    {
        BoxCloser closer;
        typeEntries(QStringLiteral("0.5"), QStringLiteral("x"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QCOMPARE(closer.captionsAndTexts(),
                 QStringList{Application::title() + QStringLiteral("|'x' is not a valid floating point value.")});
        QCOMPARE(logLines(), QStringList{kShortHeader});
        QCOMPARE(m_results->statusText(), kNotice);
        QVERIFY(!m_results->isVisible());
        QCOMPARE(outputs(), (QStringList{"", "", "", ""}));
    }

    void clearKeepsSwitchLogAndNumbering()
    {
        press(Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(m_main->CheckBox1->isChecked());
        focusEdit1();
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QTest::mouseClick(m_main->Edit7, Qt::LeftButton);
        QCOMPARE(focused(), m_main->Edit7);
        QTest::keyClicks(m_main->Edit7, QStringLiteral("typed"));
        const QStringList logBefore = logLines();

        press(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(m_main->Edit1->text(), QString());
        for (QLineEdit* edit : {m_main->Edit1, m_main->Edit2, m_main->Edit3, m_main->Edit4, m_main->Edit5,
                                m_main->Edit6, m_main->Edit7, m_main->Edit8})
            QCOMPARE(edit->text(), QString());
        for (QWidget* control : std::initializer_list<QWidget*>{m_main->Label7, m_main->Label8,
                                                                m_main->Edit7, m_main->Edit8})
            QVERIFY(control->isVisible());
        QVERIFY(m_main->CheckBox1->isChecked());
        QCOMPARE(focused(), m_main->Edit1);
        QCOMPARE(logLines(), logBefore);
        QCOMPARE(m_results->statusText(), kNotice);

        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QVERIFY(logLines().back().startsWith(QStringLiteral("  2    1.22    .2236")));
        QCOMPARE(logLines().size(), 3);  // the full header came once
    }

    void rhoZeroSwitch()
    {
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QCOMPARE(m_main->Edit7->text(), QStringLiteral(".0002"));
        QVERIFY(m_main->Edit7->isHidden());
        const QStringList logBefore = logLines();
        const QList<QWidget*> switched{m_main->Label7, m_main->Label8, m_main->Edit7, m_main->Edit8};

        m_main->CheckBox1->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QVERIFY(m_main->CheckBox1->isChecked());
        for (QWidget* control : switched)
            QVERIFY(control->isVisible());
        QCOMPARE(m_main->Edit7->text(), QStringLiteral(".0002"));
        QCOMPARE(m_main->Edit8->text(), QStringLiteral(".0199"));

        QTest::mouseClick(m_main->CheckBox1, Qt::LeftButton);
        QVERIFY(!m_main->CheckBox1->isChecked());
        for (QWidget* control : switched)
            QVERIFY(control->isHidden());
        QCOMPARE(m_main->Edit7->text(), QStringLiteral(".0002"));
        QCOMPARE(logLines(), logBefore);
        QCOMPARE(m_main->computeState().RunCount, 1);
    }

    void tabOrderSkipsOutputs()
    {
        press(Qt::Key_T, Qt::AltModifier);  // the Rho = 0 outputs shown too
        QTRY_VERIFY(m_main->Edit7->isVisible());
        focusEdit1();
        const QList<QWidget*> order{m_main->Edit2, m_main->Edit3, m_main->Edit4, m_main->Button1,
                                    m_main->Button3, m_main->Button2, m_main->CheckBox1, m_main->Edit1};
        for (QWidget* next : order) {
            press(Qt::Key_Tab);
            QCOMPARE(focused(), next);
        }
    }

    void enterAndEscape_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("runCount");
        QTest::addColumn<bool>("entriesKept");
        QTest::addColumn<bool>("mainShown");
        const int enter = Qt::Key_Return;
        const int escape = Qt::Key_Escape;
        QTest::newRow("Enter in Edit1") << "Edit1" << enter << 1 << true << true;
        QTest::newRow("Enter in Edit2") << "Edit2" << enter << 1 << true << true;
        QTest::newRow("Enter in Edit3") << "Edit3" << enter << 1 << true << true;
        QTest::newRow("keypad Enter in Edit4") << "Edit4" << int(Qt::Key_Enter) << 1 << true << true;
        QTest::newRow("Enter on the check box") << "CheckBox1" << enter << 1 << true << true;
        QTest::newRow("Enter on Compute") << "Button1" << enter << 1 << true << true;
        QTest::newRow("Enter on Clear") << "Button3" << enter << 0 << false << true;
        QTest::newRow("Enter on Exit") << "Button2" << enter << 0 << true << false;
        QTest::newRow("Escape in Edit1") << "Edit1" << escape << 0 << true << true;
        QTest::newRow("Escape on Compute") << "Button1" << escape << 0 << true << true;
        QTest::newRow("Escape on Clear") << "Button3" << escape << 0 << true << true;
    }

    void enterAndEscape()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, runCount);
        QFETCH(bool, entriesKept);
        QFETCH(bool, mainShown);
        BoxCloser closer;
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        auto* target = m_main->findChild<QWidget*>(control);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(focused(), target);

        press(Qt::Key(key));
        QCOMPARE(m_main->computeState().RunCount, runCount);
        QCOMPARE(m_main->Edit4->text() == QStringLiteral("60"), entriesKept);
        QCOMPARE(m_main->isVisible(), mainShown);
        QCOMPARE(closer.boxes.size(), 0);
    }

    // Exit, Alt+X and the close box end the event loop with status 0, also
    // while the results window is shown.
    void closingEndsApplication_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Exit clicked") << 0;
        QTest::newRow("Alt+X") << 1;
        QTest::newRow("close box") << 2;
    }

    void closingEndsApplication()
    {
        QFETCH(int, way);
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QVERIFY(m_results->isVisible());
        QTimer::singleShot(0, this, [this, way] {
            if (way == 0)
                QTest::mouseClick(m_main->Button2, Qt::LeftButton);
            else if (way == 1)
                press(Qt::Key_X, Qt::AltModifier);
            else
                m_main->windowHandle()->close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!m_main->isVisible());
    }

    // Save chosen from the results window's menu: its failure goes to the
    // error box and the application goes on with the log as it was.
    void resultsMenuFailureShowsErrorBox()
    {
        m_results->AddLogLine(QStringLiteral("kept"));
        const QString missingFolder = QDir::tempPath() + QStringLiteral("/no-such-folder-for-corrcompare/log.txt");
        m_results->m_askSaveFileName = [missingFolder] { return missingFolder; };
        BoxCloser closer;
        m_results->Savetofile1->trigger();
        QCOMPARE(closer.captionsAndTexts(),
                 QStringList{Application::title() + u'|' + QStringLiteral("Cannot create file ") + missingFolder + u'.'});
        QCOMPARE(logLines(), QStringList{QStringLiteral("kept")});
    }

    void errorBoxPeriodRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point division by zero" << "Floating point division by zero.";
        QTest::newRow("period") << "Done." << "Done.";
        QTest::newRow("space") << "Ends in a space " << "Ends in a space ";
        QTest::newRow("exclamation") << "Stop!" << "Stop!";
        QTest::newRow("quote") << "'abc'" << "'abc'";
        QTest::newRow("parenthesis") << "(x)" << "(x)";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("slash, just above the period") << "a/" << "a/.";
        QTest::newRow("digit") << "Error 5" << "Error 5.";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Größe ü") << QString::fromUtf8("Größe ü.");
        QTest::newRow("empty") << "" << "";
    }

    void errorBoxPeriodRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(withClosingPeriod(message), shown);
    }

    // Any event, not only those of the two windows, reaches the error box;
    // a failure that brings no message of its own (an object that is not a
    // cc::Exception, or one with an empty message) still gets a text.
    void errorBoxForAnyEvent_data()
    {
        QTest::addColumn<QString>("message");  // of the cc::Exception; "-": another object
        QTest::addColumn<QString>("text");
        QTest::newRow("cc::Exception") << "Cannot create file /x/y.txt" << "Cannot create file /x/y.txt.";
        QTest::newRow("cc::Exception with an empty message") << "" << kUnforeseenText;
        QTest::newRow("input error with a field and no message") << "field only" << kUnforeseenText;
        QTest::newRow("other object") << "-" << kUnforeseenText;
    }

    void errorBoxForAnyEvent()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        BoxCloser closer;
        FailingObject failing([message] {
            if (message == QStringLiteral("field only"))
                throw cc::inf::InputError("", "r_jk");
            if (message != QStringLiteral("-"))
                throw cc::Exception(message.toStdString());
            throw std::runtime_error("not shown");
        });
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QTRY_COMPARE(closer.boxes.size(), 1);
        QCOMPARE(closer.boxes[0].caption, Application::title());
        QCOMPARE(closer.boxes[0].text, text);
        QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    }

    // A failure during start-up is shown, then the exit status is 0.
    void startUpGuard_data()
    {
        QTest::addColumn<bool>("ourException");
        QTest::addColumn<QString>("text");
        QTest::newRow("cc::Exception") << true << "Floating point overflow.";
        QTest::newRow("other object: the text of an unforeseen failure") << false << kUnforeseenText;
    }

    void startUpGuard()
    {
        QFETCH(bool, ourException);
        QFETCH(QString, text);
        BoxCloser closer;
        const int status = runGuarded([ourException] {
            if (ourException)
                throw cc::EOverflow();
            throw 42;
        });
        QCOMPARE(status, 0);
        QCOMPARE(closer.captionsAndTexts(), QStringList{Application::title() + u'|' + text});
        QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    }

    void titleRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/corrcompare" << "corrcompare";
        QTest::newRow("upper case with extension") << "SAMPLE.EXE" << "Sample";
        QTest::newRow("cut at the first period") << "/opt/tools/Stats.Tool.exe" << "Stats";
        QTest::newRow("mixed case") << "/home/u/myTOOL" << "mytool";
        QTest::newRow("period in the directory") << "/home/u.v/Tool" << "Tool";
        QTest::newRow("non-ASCII") << QString::fromUtf8("/x/ÄRGER.bin") << QString::fromUtf8("Ärger");
        QTest::newRow("first character kept in lower case") << "/x/stats.tool" << "stats";
    }

    void titleRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(titleFromExecutablePath(path), title);
    }

    // Runs only under a comma locale (its own CTest entry): the separator
    // comes from the user's regional settings.
    void commaLocale()
    {
        if (qEnvironmentVariable("CORRCOMPARE_TEST_LOCALE") != QStringLiteral("comma"))
            QSKIP("runs in the comma-locale test entry");
        QCOMPARE(systemDecimalSeparator(), ',');
        BoxCloser closer;
        press(Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(m_main->CheckBox1->isChecked());
        focusEdit1();
        typeEntries(QStringLiteral("0,25"), QStringLiteral("40"), QStringLiteral("-0,1"), QStringLiteral("8"));
        press(Qt::Key_Return);
        QCOMPARE(outputs(), (QStringList{",75", ",4553", ",1198", ",8137"}));
        QCOMPARE(logLines().back(),
                 QStringLiteral("  1    ,75    ,4553    0,250   40    0,120-   0,100    8    0,814"));
        typeEntries(QStringLiteral("0.5"), QStringLiteral("50"), QStringLiteral("0,3"), QStringLiteral("60"));
        press(Qt::Key_Return);
        QCOMPARE(closer.captionsAndTexts(),
                 QStringList{Application::title() + QStringLiteral("|'0.5' is not a valid floating point value.")});
    }
};

int main(int argc, char** argv)
{
    Application application(argc, argv);
    installNumericBoxes();
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
