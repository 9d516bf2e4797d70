// The main window's layout at the screen's resolution, which QT_FONT_DPI
// sets: CTest runs this at 96, 120, 144 and 192 dots per inch with Qt's
// high-DPI scaling and without it, and the window-manager test runs it on a
// real X server under openbox.  Every caption fits its control, no control
// runs into another, all lie inside the client area, and the arrangement is
// the design's, scaled.

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <memory>

#include "application.h"
#include "design_layout.h"
#include "dpi_scale.h"
#include "umain.h"

namespace {

// The design rectangles at 120 pixels per inch; a label's width is that of
// its caption in the design's font, so only its place is compared.
struct DesignControl {
    const char* name;
    QRect rect;
};
constexpr DesignControl kDesign[] = {
    {"Label1", {10, 32, 65, 16}},   {"Label2", {12, 71, 10, 16}},    {"Label3", {111, 4, 57, 16}},
    {"Label4", {171, 4, 57, 16}},   {"Label5", {0, 197, 114, 16}},   {"Label6", {5, 159, 96, 16}},
    {"Label7", {10, 129, 93, 16}},  {"Label8", {118, 102, 85, 16}},  {"Edit1", {113, 27, 49, 21}},
    {"Edit2", {113, 64, 49, 21}},   {"Edit3", {171, 27, 49, 21}},    {"Edit4", {171, 64, 49, 21}},
    {"Button1", {6, 228, 73, 30}},  {"Button2", {162, 228, 66, 30}}, {"Edit5", {113, 155, 109, 21}},
    {"Edit6", {113, 192, 109, 21}}, {"Button3", {91, 228, 59, 30}},  {"CheckBox1", {6, 102, 100, 21}},
    {"Edit7", {113, 126, 49, 21}},  {"Edit8", {171, 124, 49, 21}},
};
constexpr QSize kDesignClientSize(228, 266);

// The width a caption takes and the width its control gives it.
struct CaptionFit {
    QString caption;
    int width = 0;
    int room = 0;
};

CaptionFit captionFit(const QWidget* control)
{
    const QFontMetrics metrics(control->font());
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return {label->text(), metrics.horizontalAdvance(label->text()), label->width()};
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (!button)
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool checkBox = qobject_cast<const QCheckBox*>(button) != nullptr;
    const QRect area = button->style()->subElementRect(
        checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    const QString caption = QString(button->text()).remove(u'&');
    return {caption, metrics.horizontalAdvance(caption), area.width()};
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMain> m_main;

    QList<QWidget*> controls() const
    {
        return m_main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }

private slots:
    void initTestCase()
    {
        m_main = std::make_unique<TMain>();
        m_main->CheckBox1->setChecked(true);  // the Rho = 0 outputs shown too
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        const QScreen* screen = m_main->screen();
        qInfo("%s: logical %g dpi, device pixel ratio %g, font %s %g pt", qPrintable(QGuiApplication::platformName()),
              screen->logicalDotsPerInch(), screen->devicePixelRatio(),
              qPrintable(QFontInfo(m_main->font()).family()), m_main->font().pointSizeF());
    }

    void cleanupTestCase() { m_main.reset(); }

    // The window keeps its designed client area, also as the window system
    // shows it.
    void clientArea()
    {
        const QSize designed = scaledRect(QRect(QPoint(0, 0), kDesignClientSize)).size();
        QCOMPARE(m_main->size(), designed);
        QTRY_COMPARE(m_main->windowHandle()->geometry().size(), designed);
    }

    void arrangementIsTheDesigns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("design");
        for (const DesignControl& control : kDesign)
            QTest::newRow(control.name) << QString::fromLatin1(control.name) << control.rect;
    }

    void arrangementIsTheDesigns()
    {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        const QWidget* control = m_main->findChild<QWidget*>(name);
        QVERIFY(control);
        if (qobject_cast<const QLabel*>(control))
            QCOMPARE(control->pos(), scaledRect(design).topLeft());
        else
            QCOMPARE(control->geometry(), scaledRect(design));
    }

    void captionsFitTheirControls()
    {
        for (const QWidget* control : controls()) {
            const CaptionFit fit = captionFit(control);
            if (fit.caption.isEmpty())
                continue;
            if (fit.width > fit.room)
                QFAIL(qPrintable(QStringLiteral("%1 \"%2\" is %3 px wide in a room of %4 px")
                                     .arg(control->objectName(), fit.caption)
                                     .arg(fit.width)
                                     .arg(fit.room)));
            if (const auto* label = qobject_cast<const QLabel*>(control))
                QVERIFY2(QFontMetrics(label->font()).height() <= label->height(), qPrintable(label->objectName()));
        }
    }

    void entriesShowAWholeLine()
    {
        for (const QLineEdit* edit : m_main->findChildren<QLineEdit*>()) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            QVERIFY2(QFontMetrics(edit->font()).height() <= text.height(), qPrintable(edit->objectName()));
        }
    }

    void controlsLieInsideTheClientArea()
    {
        for (const QWidget* control : controls())
            QVERIFY2(m_main->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }

    void noControlRunsIntoAnother()
    {
        const QList<QWidget*> all = controls();
        for (qsizetype i = 0; i < all.size(); ++i) {
            for (qsizetype j = i + 1; j < all.size(); ++j) {
                if (all[i]->geometry().intersects(all[j]->geometry()))
                    QFAIL(qPrintable(all[i]->objectName() + QStringLiteral(" runs into ") + all[j]->objectName()));
            }
        }
    }

    // One of the faces built like the design's, and a size close to the
    // design's: the fit takes off little.
    void fontIsTheDesigns()
    {
        const QFont font = m_main->font();
        QVERIFY2(designFontFamilies().contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
        QVERIFY2(font.pointSizeF() <= kDesignFontPoints && font.pointSizeF() >= 0.85 * kDesignFontPoints,
                 qPrintable(QString::number(font.pointSizeF())));
    }
};

int main(int argc, char** argv)
{
    Application application(argc, argv);
    LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "layout_test.moc"
