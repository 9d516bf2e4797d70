#include "unbroken_numbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

// A number as the number module writes it in any voice and locale: a
// minus (U+2212 or ASCII), digits with points or commas between them or
// before them (".40", ",40"), an exponent; or a signed infinity.
const QRegularExpression& numberPattern() {
    static const QRegularExpression pattern(QStringLiteral("[\u2212-]?(?:(?:[.,]?\\d)+(?:e[+-]?\\d+)?|\u221e)"));
    return pattern;
}

// The places strictly inside a number where Qt's line breaker would break.
QList<qsizetype> breaksInsideNumbers(const QString& text) {
    QList<qsizetype> places;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QRegularExpressionMatchIterator numbers = numberPattern().globalMatch(text);
    while (numbers.hasNext()) {
        const QRegularExpressionMatch number = numbers.next();
        for (qsizetype at = number.capturedStart() + 1; at < number.capturedEnd(); ++at) {
            breaks.setPosition(at);
            if (breaks.isAtBoundary()) places.append(at);
        }
    }
    return places;
}

}  // namespace

QString keepNumbersWhole(const QString& text) {
    QString joined = text;
    // A joiner changes what the breaker sees around it, so it looks again
    // until no number can break; two rounds do it for every text seen.
    for (int round = 0; round < 4; ++round) {
        const QList<qsizetype> places = breaksInsideNumbers(joined);
        if (places.isEmpty()) break;
        for (auto place = places.crbegin(); place != places.crend(); ++place) joined.insert(*place, QChar(kWordJoiner));
    }
    return joined;
}

QString withoutJoiners(QString text) { return text.remove(QChar(kWordJoiner)); }

void keepJoinersOffClipboard(QGuiApplication& application) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [clipboard] {
        const QMimeData* held = clipboard->mimeData();
        // Only the program's own copies can hold joiners; another program's
        // data is left as it is.
        if (held == nullptr || !clipboard->ownsClipboard()) return;
        if (!held->text().contains(QChar(kWordJoiner)) && !held->html().contains(QChar(kWordJoiner))) return;
        // Every format the copy offers, each without the joiner's UTF-8 bytes.
        const QByteArray joiner = QString(QChar(kWordJoiner)).toUtf8();
        auto* plain = new QMimeData;
        for (const QString& format : held->formats()) plain->setData(format, held->data(format).replace(joiner, ""));
        if (held->hasText()) plain->setText(withoutJoiners(held->text()));
        clipboard->setMimeData(plain);
    });
}
