// The boxes and icons a user sees: each box opens over the window its
// failure comes from and is wide enough for a title bar that shows its
// whole caption; every window and box carries the application's icon.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "application_windows.h"
#include "application.h"
#include "fatal_error.h"
#include "message_boxes.h"
#include "umain.h"
#include "results_window_instance.h"
#include "uresults.h"
#include "tests/support/box_closer.h"

namespace {

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(32).toImage();
}

}  // namespace

class BoxesAndIconsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ApplicationWindows> m_windows;
    TMain* m_main = nullptr;
    TResults* m_results = nullptr;

    void compute(const QStringList& entries)
    {
        for (int i = 0; i < 4; ++i)
            m_main->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 1))->setText(entries[i]);
        QTest::keyClick(m_main->Edit1, Qt::Key_Return);
    }

private slots:
    void init()
    {
        m_windows = std::make_unique<ApplicationWindows>();
        m_main = &m_windows->mainWindow();
        m_results = &resultsWindow();
        // In the screen's far corner, away from the main window as far as
        // the screen allows.
        const QRect screen = m_results->screen()->availableGeometry();
        m_results->move(std::max(0, screen.right() - m_results->frameGeometry().width()),
                        std::max(0, screen.bottom() - m_results->frameGeometry().height()));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
    }

    void cleanup()
    {
        m_windows.reset();  // clears Main and Results
        m_main = nullptr;
        m_results = nullptr;
    }

    void applicationIconOnEveryWindow()
    {
        const QImage icon = iconImage(QApplication::windowIcon());
        QVERIFY2(!icon.isNull(), "the built-in icon cannot be read");
        QCOMPARE(iconImage(m_main->windowIcon()), icon);
        QCOMPARE(iconImage(m_results->windowIcon()), icon);
        BoxCloser watcher;
        compute({QStringLiteral("abc"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60")});
        QCOMPARE(watcher.boxes.size(), 1);
        QCOMPARE(iconImage(watcher.boxes[0].windowIcon), icon);
    }

    // The math-error box and the error box after it, both from a Compute:
    // both over the main window, though no window is active between them.
    void computeFailuresOverTheMainWindow()
    {
        BoxCloser watcher;
        compute({QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("0.3"), QStringLiteral("60")});
        QCOMPARE(watcher.boxes.size(), 2);
        for (const ShownBox& box : watcher.boxes) {
            QCOMPARE(box.owner, m_main);
            QVERIFY2(m_main->frameGeometry().contains(box.geometry.center()), qPrintable(box.caption));
        }
    }

    void resultsFailureOverTheResultsWindow()
    {
        m_results->show();
        m_results->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_results));
        m_results->m_askSaveFileName = [] { return QDir::tempPath() + QStringLiteral("/no-such-folder-here/log.txt"); };
        BoxCloser watcher;
        m_results->Savetofile1->trigger();
        QCOMPARE(watcher.boxes.size(), 1);
        QCOMPARE(watcher.boxes[0].owner, m_results);
        QVERIFY(m_results->frameGeometry().contains(watcher.boxes[0].geometry.center()));
    }

    // The math-error box is captioned with the executable's name, here the
    // long name of this test: the box grows to show it in its title bar.
    void wideEnoughForItsCaption()
    {
        BoxCloser watcher;
        showMathErrorBox(QStringLiteral("sqrt: DOMAIN error"));
        QCOMPARE(watcher.boxes.size(), 1);
        const ShownBox& box = watcher.boxes[0];
        QVERIFY(box.caption.size() > 20);
        QVERIFY2(box.geometry.width() >= captionedWidth(box.caption),
                 qPrintable(QStringLiteral("%1 px for %2").arg(box.geometry.width()).arg(captionedWidth(box.caption))));
    }
};

int main(int argc, char** argv)
{
    Application application(argc, argv);
    installNumericBoxes();
    BoxesAndIconsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "boxes_and_icons_test.moc"
