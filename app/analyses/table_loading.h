#pragma once

// A table file read and computed off the window's thread, so that the
// window stays responsive over a file of millions of rows: the file is
// read piece by piece, every row computed as it is read and kept compactly,
// the p's corrected at the end. The window watches the bytes read, may
// cancel at any time, and takes the table once finished() arrives.

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "multiple/comparison_results.h"
#include "multiple/comparison_store.h"

class QThread;

class TableLoading : public QObject {
    Q_OBJECT
public:
    TableLoading(QString fileName, const cc::multi::ComparisonSettings& settings, QObject* parent = nullptr);
    // Cancels and waits for the thread, which stops within one piece.
    ~TableLoading() override;

    void start();
    void cancel() { m_canceled = true; }
    bool canceled() const { return m_canceled; }

    qint64 bytesRead() const { return m_bytesRead; }
    qint64 fileSize() const { return m_fileSize; }
    const cc::multi::ComparisonSettings& settings() const { return m_settings; }

    // Once finished: why the file could not be read (empty when it was),
    // and the table, which is moved out.
    const QString& error() const { return m_error; }
    cc::multi::ComparisonStore takeTable() { return std::move(m_table); }

signals:
    void finished();

private:
    void run();  // on the thread

    const QString m_fileName;
    const cc::multi::ComparisonSettings m_settings;
    qint64 m_fileSize = 0;
    std::atomic<qint64> m_bytesRead{0};
    std::atomic<bool> m_canceled{false};
    QString m_error;
    cc::multi::ComparisonStore m_table;
    QThread* m_thread = nullptr;
};
