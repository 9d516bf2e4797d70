#include "log_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

namespace {

// The resolution the layout is made at, as a high-resolution printer's.
constexpr int kDotsPerInch = 1200;
constexpr double kMillimetresPerUnit = 0.01;

QPageLayout pageLayoutOf(const PaperArea& paper) {
    const QPageSize size(QSizeF(paper.width, paper.length) * kMillimetresPerUnit, QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    const QMarginsF margins(paper.left, paper.top, paper.right, paper.bottom);
    return QPageLayout(size, QPageLayout::Portrait, margins * kMillimetresPerUnit, QPageLayout::Millimeter);
}

}  // namespace

QByteArray renderLogPdf(const QTextDocument& log, const PaperArea& paper) {
    QByteArray pdf;
    QBuffer output(&pdf);
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setTitle(QString());
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(pageLayoutOf(paper));

    QPainter painter(&writer);
    // A copy that edits made while the windows respond cannot disturb.
    const std::unique_ptr<QTextDocument> copy(log.clone());
    copy->documentLayout()->setPaintDevice(&writer);
    copy->setDocumentMargin(0);
    const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(kDotsPerInch).size());
    copy->setPageSize(page.size());

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pageCount = copy->pageCount();
    for (int index = 0; index < pageCount; ++index) {
        if (index > 0) writer.newPage();
        const QRectF view = page.translated(0, index * page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        // Lines lie wholly on one page, but one may touch the page's edge;
        // a clip a pixel inside keeps it from being drawn, hidden, twice.
        context.clip = view.adjusted(0, 1, 0, -1);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        QCoreApplication::processEvents();
    }
    painter.end();
    return pdf;
}
