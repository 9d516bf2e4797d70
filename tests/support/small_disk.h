#pragma once

// A small tmpfs of a test's own, mounted over a folder: real "No space left
// on device" faults at a size of a few pages. Mounting needs root (the tests
// run as root in CI); a test that cannot mount skips with error().

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, int kilobytes = 256) : m_folder(folder) {
        const QByteArray where = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + 'k';
        m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
        if (!m_mounted) m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

    // Fills the disk with a file of its own, then frees `spare` bytes of it.
    bool fillLeaving(qint64 spare) const {
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        return filler.resize((filler.size() / 4096) * 4096 - spare);
    }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_error;
};
