#include "log_recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "app_identity.h"
#include "document_saver.h"
#include "message_boxes.h"
#include "rtf_writer.h"

namespace {

// The folders tried in turn: the data folder, where the program keeps its
// files; the temporary folder, which any session can write; the home folder,
// should the temporary one be full or read-only.
QStringList recoveryFolders() {
    QStringList folders;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty()) folders << data;
    folders << QDir::tempPath() << QDir::homePath();
    folders.removeDuplicates();
    return folders;
}

// Makes a missing folder; returns the system's reason where it cannot be made.
QString makeFolder(const QString& folder) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    return error ? qt_error_string(error.value()) : QString();
}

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

LogRecovery keepLogForRecovery(const std::vector<std::u16string>& logLines) {
    if (logLines.empty()) return {};
    const std::string document = cc::writeRtf(logLines);

    QStringList failures;
    for (const QString& folder : recoveryFolders()) {
        QString reason = makeFolder(folder);
        if (reason.isEmpty()) {
            const QString fileName = newRecoveryFileName(QDir(folder));
            const SaveOutcome outcome = saveDocument(fileName, document);
            if (outcome.saved())
                return {QString::fromLatin1(kLogKeptMessage).arg(QDir::toNativeSeparators(fileName)), true};
            reason = outcome.reason;
        }
        failures << QDir::toNativeSeparators(folder) + QStringLiteral(": ") + reason;
    }
    const QString why = QString::fromLatin1(kNoFolderTookTheLog).arg(failures.join(QStringLiteral("; ")));
    return {QString::fromLatin1(kLogNotKeptMessage).arg(why), false};
}

void showRecoveryBox(const LogRecovery& recovery) {
    // Over the window the failure came from, as the Error box before it.
    QMessageBox box(recovery.kept ? QMessageBox::Information : QMessageBox::Warning, applicationTitle(),
                    recovery.text, QMessageBox::Ok, boxOwner());
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}
