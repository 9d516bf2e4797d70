#include "table_loading.h"

#include <QByteArray>
#include <QFile>
#include <QThread>
#include <exception>
#include <string>

#include "multiple/comparison_table.h"

namespace {

// Small enough that a cancel takes effect at once, large enough that the
// reading costs nothing beside the computing.
constexpr qint64 kPieceSize = 256 * 1024;

// Text from a file that is not UTF-8 reads as the window reads any text:
// each byte that cannot be read becomes U+FFFD.
void asUtf8(std::string& text) {
    if (!QUtf8StringView(text).isValidUtf8()) text = QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString();
}

void asUtf8(cc::multi::ComparisonInput& row) {
    asUtf8(row.label);
    for (std::string& text : row.texts) asUtf8(text);
    asUtf8(row.error);
}

}  // namespace

TableLoading::TableLoading(QString fileName, const cc::multi::ComparisonSettings& settings, QObject* parent)
    : QObject(parent), m_fileName(std::move(fileName)), m_settings(settings) {
    m_fileSize = QFile(m_fileName).size();
}

TableLoading::~TableLoading() {
    if (m_thread == nullptr) return;
    cancel();
    m_thread->wait();
    delete m_thread;
}

void TableLoading::start() {
    m_thread = QThread::create([this] { run(); });
    // Queued to the window's thread, where this object lives.
    connect(m_thread, &QThread::finished, this, &TableLoading::finished);
    m_thread->start();
}

void TableLoading::run() {
    try {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = tr("Cannot open %1: %2").arg(m_fileName, file.errorString());
            return;
        }
        cc::multi::ComparisonStore table;
        cc::multi::ComparisonTableReader reader([&](cc::multi::ComparisonInput&& row) {
            asUtf8(row);
            table.append(cc::multi::computeComparison(row, m_settings));
        });
        while (!m_canceled) {
            const QByteArray piece = file.read(kPieceSize);
            if (piece.isEmpty()) break;
            reader.feed(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
            m_bytesRead += piece.size();
        }
        if (file.error() != QFileDevice::NoError) {
            m_error = tr("Cannot read %1: %2").arg(m_fileName, file.errorString());
            return;
        }
        if (m_canceled) return;
        reader.finish();
        // Nothing read is an error, not an empty table.
        cc::multi::requireComparisons(reader.rowCount());
        table.adjust(m_settings.adjust);
        m_table = std::move(table);
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
    }
}
