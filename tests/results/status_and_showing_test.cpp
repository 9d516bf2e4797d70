// The results window's status line, which the window's width cuts rather
// than widens, and ShowResults, which brings back a hidden or minimized
// window.  That it leaves the focus to the main window, which the offscreen
// platform does not show, the window-manager test checks under openbox.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "compare/compute.h"
#include "elided_label.h"
#include "uresults.h"

class StatusAndShowingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TResults> m_window;
    const QString m_notice = QString::fromUtf8(cc::NoticeText);

    ElidedLabel* statusLabel() const { return m_window->StatusBar1->findChild<ElidedLabel*>(); }

private slots:
    void init()
    {
        m_window = std::make_unique<TResults>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    // The notice in a window narrower than the notice: the window keeps the
    // width the user gave it, also when the text is set again (each header
    // sets it), the line ends in an ellipsis, and the whole text is the
    // tooltip and what statusText() and a screen reader get.
    void longTextIsCutNotWidening()
    {
        const int narrow = QFontMetrics(statusLabel()->font()).horizontalAdvance(m_notice) / 2;
        m_window->resize(narrow, m_window->height());
        m_window->SetStatusText(m_notice);
        QApplication::processEvents();
        QCOMPARE(m_window->width(), narrow);
        QVERIFY(m_window->minimumSizeHint().width() <= narrow);
        m_window->SetStatusText(m_notice);
        QApplication::processEvents();
        QCOMPARE(m_window->width(), narrow);

        ElidedLabel* label = statusLabel();
        QVERIFY2(label->shownText().endsWith(u'\u2026'), qPrintable(label->shownText()));
        QVERIFY(label->shownText().size() < m_notice.size());
        QCOMPARE(label->toolTip(), m_notice);
        QCOMPARE(m_window->statusText(), m_notice);
    }

    // Wide enough, the text is shown whole with no tooltip; emptied, nothing.
    void textThatFitsIsShownWhole()
    {
        const int wide = QFontMetrics(statusLabel()->font()).horizontalAdvance(m_notice) * 2;
        m_window->resize(wide, m_window->height());
        m_window->SetStatusText(m_notice);
        QApplication::processEvents();
        QCOMPARE(statusLabel()->shownText(), m_notice);
        QCOMPARE(statusLabel()->toolTip(), QString());
        m_window->resize(wide / 4, m_window->height());
        QApplication::processEvents();
        QCOMPARE(statusLabel()->toolTip(), m_notice);
        m_window->SetStatusText(QString());
        QCOMPARE(statusLabel()->toolTip(), QString());
        QCOMPARE(m_window->statusText(), QString());
    }

    void showResultsRestores_data()
    {
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::addColumn<Qt::WindowStates>("after");
        QTest::newRow("minimized") << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("minimized from maximized")
            << Qt::WindowStates(Qt::WindowMinimized | Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("hidden") << Qt::WindowStates(Qt::WindowNoState) << Qt::WindowStates(Qt::WindowNoState);
    }

    void showResultsRestores()
    {
        QFETCH(Qt::WindowStates, before);
        QFETCH(Qt::WindowStates, after);
        m_window->setWindowState(before);
        if (before == Qt::WindowNoState)
            m_window->hide();
        m_window->ShowResults();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowState(), after);
    }
};

QTEST_MAIN(StatusAndShowingTest)
#include "status_and_showing_test.moc"
