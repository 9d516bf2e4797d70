#include "log_recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTextEdit>

#include "application.h"
#include "document_saver.h"
#include "message_boxes.h"
#include "rtf_writer.h"
#include "uresults.h"

namespace {

// A name no earlier recovery holds: the time, and a number where needed.
QString newRecoveryFileName(const QDir& folder) {
    const QString stem =
        QStringLiteral("results-log-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString name = stem + QStringLiteral(".rtf");
    for (int number = 2; folder.exists(name); ++number)
        name = stem + u'-' + QString::number(number) + QStringLiteral(".rtf");
    return folder.filePath(name);
}

}  // namespace

QString keepLogForRecovery() {
    if (Results == nullptr || Results->RichEdit1->document()->isEmpty()) return {};
    const std::string document = cc::writeRtf(Results->logLines());

    const QString folderPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folderPath.isEmpty() || !QDir().mkpath(folderPath))
        return QString::fromLatin1(kLogNotKeptMessage).arg(QStringLiteral("no data folder ") + folderPath);
    const QString fileName = newRecoveryFileName(QDir(folderPath));
    if (!saveDocument(fileName, document).saved())
        return QString::fromLatin1(kLogNotKeptMessage).arg(QStringLiteral("cannot write ") + fileName);
    return QString::fromLatin1(kLogKeptMessage).arg(QDir::toNativeSeparators(fileName));
}

void showRecoveryBox(const QString& text) {
    // Over the window the failure came from, as the Error box before it.
    QMessageBox box(QMessageBox::Information, Application::title(), text, QMessageBox::Ok, boxOwner());
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}
