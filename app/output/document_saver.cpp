#include "document_saver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "stats/exceptions.h"

namespace {

// The group a new file in the file's folder gets: the folder's own where it
// passes it on (set-group-ID), else the user's.
gid_t groupOfNewFile(const QString& fileName) {
    struct stat folder {};
    const QFileInfo file(QFileInfo(fileName).canonicalFilePath());  // through symbolic links
    const QByteArray folderPath = QFile::encodeName(file.absolutePath());
    if (::stat(folderPath.constData(), &folder) == 0 && (folder.st_mode & S_ISGID) != 0) return folder.st_gid;
    return ::getegid();
}

bool replacingWouldBreak(const QString& fileName, const struct stat& existing) {
    return !S_ISREG(existing.st_mode) || existing.st_nlink > 1 || existing.st_uid != ::geteuid() ||
           existing.st_gid != groupOfNewFile(fileName);
}

// A failure in the words of the system call that has just failed, as Qt
// words them for QSaveFile's failures, so one fault reads the same whichever
// way the file was written.
SaveOutcome failed(SaveResult result) { return {result, qt_error_string(errno)}; }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool writeAll(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), static_cast<size_t>(bytes.size()));
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;  // nothing taken, and no reason given
        if (written <= 0) return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

SaveOutcome writeInPlace(const QByteArray& path, const struct stat& existing, QByteArrayView document) {
    const bool pipe = S_ISFIFO(existing.st_mode);
    // A pipe opened without waiting fails when nobody reads it.
    FileDescriptor file(::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (pipe ? O_NONBLOCK : 0)));
    if (file.get() < 0) return failed(SaveResult::CannotCreate);
    if (pipe && ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return failed(SaveResult::WriteFailed);

    const bool plain = S_ISREG(existing.st_mode);
    if (plain && !document.isEmpty() &&
        ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(document.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return failed(SaveResult::WriteFailed);
    if (!writeAll(file.get(), document)) return failed(SaveResult::WriteFailed);
    if (plain && (::ftruncate(file.get(), static_cast<off_t>(document.size())) != 0 || ::fsync(file.get()) != 0))
        return failed(SaveResult::WriteFailed);
    if (!file.close()) return failed(SaveResult::WriteFailed);
    return {};
}

SaveOutcome replaceWhole(const QString& fileName, QByteArrayView document) {
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    // Unbuffered: a write that fails is reported by write() itself. A
    // buffered one would only fail in commit(), whose flush error Qt 6.4
    // ignores, renaming a cut or empty file over the old one. Qt words
    // the reason as the system does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {SaveResult::CannotCreate, file.errorString()};
    if (file.write(document.data(), document.size()) != document.size() || !file.commit())
        return {SaveResult::WriteFailed, file.errorString()};
    return {};
}

}  // namespace

SaveOutcome saveDocument(const QString& fileName, QByteArrayView document) {
    const QByteArray path = QFile::encodeName(fileName);
    struct stat existing {};
    if (::stat(path.constData(), &existing) == 0 && replacingWouldBreak(fileName, existing))
        return writeInPlace(path, existing, document);
    return replaceWhole(fileName, document);
}

void saveDocumentOrThrow(const QString& fileName, QByteArrayView document) {
    const SaveOutcome outcome = saveDocument(fileName, document);
    if (!outcome.saved())
        throw cc::Exception(QString::fromLatin1(kCannotSaveMessage).arg(fileName, outcome.reason).toStdString());
}
