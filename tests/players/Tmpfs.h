// SPDX-License-Identifier: GPL-3.0-or-later
// A small tmpfs of the test's own, to run a save into a really full file system.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fixtures {

class TTmpfs {
public:
    // Mounts a tmpfs of the given size; Reason() says why when it cannot (not root, no
    // permission in this container).
    explicit TTmpfs(const char* size = "64k") {
        if (!dir_.isValid()) {
            reason_ = "no temporary folder";
            return;
        }
        const std::string options = std::string("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            reason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~TTmpfs() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TTmpfs(const TTmpfs&) = delete;
    TTmpfs& operator=(const TTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // Fills the file system with a file "filler" until nothing is free, then gives back
    // `leave` bytes (whole pages). Returns the bytes free afterwards, or -1.
    long long FillLeaving(long long leave) {
        const QByteArray name = QFile::encodeName(FilePath(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return -1;
        const QByteArray chunk(4096, 'f');
        long long size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, chunk.constData(), chunk.size());
            if (n <= 0)
                break;
            size += n;
        }
        if (leave > 0 && ::ftruncate(fd, leave >= size ? 0 : size - leave) != 0) {
            ::close(fd);
            return -1;
        }
        ::close(fd);
        return Free();
    }

    // Makes the whole file system read-only, as a program folder on a read-only medium.
    bool MakeReadOnly() {
        return ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

    // Empties the filler again.
    void Unfill() { QFile::remove(FilePath(QStringLiteral("filler"))); }

    long long Free() const {
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(dir_.path()).constData(), &fs) != 0)
            return -1;
        return static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
    }

    // The file names in the mount, apart from the filler: what a failed save left behind.
    QStringList Files() const {
        QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace fixtures
