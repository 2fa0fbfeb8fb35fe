// SPDX-License-Identifier: GPL-3.0-or-later
// Bounded, non-blocking reads and checked, all-or-nothing writes of small files.
#include "FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pegu {

namespace {

// What the player is told about the file, in the user's language.
struct FileTexts {
    // Gives the free functions here a static tr() under the context "pegu::FileAccess", so they
    // can translate without a QObject.
    Q_DECLARE_TR_FUNCTIONS(pegu::FileAccess)
};

// The bytes live only as long as the returned array: calls that take constData() directly from the
// temporary may use the pointer within that one expression only.
QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Failure("Lesen fehlgeschlagen", EIO) reads "Lesen fehlgeschlagen: Eingabe-/Ausgabefehler".
QString Failure(const QString& step, int error) {
    return step + QStringLiteral(": ") + SystemErrorText(error);
}

// The result is a noun phrase with its article, made to be put into a sentence. A symbolic link
// has no case of its own and would get the last text, so callers that use lstat test for links
// first.
QString KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return FileTexts::tr("ein Ordner");
    if (S_ISFIFO(mode))
        return FileTexts::tr("eine Pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileTexts::tr("ein Gerät");
    if (S_ISSOCK(mode))
        return FileTexts::tr("ein Socket");
    return FileTexts::tr("keine gewöhnliche Datei");
}

// Checks what an open descriptor or a path is, before anything is read from it.
bool IsReadable(const struct stat& st, qint64 maxBytes, QString& error) {
    if (!S_ISREG(st.st_mode)) {
        error = FileTexts::tr("Die Datei ist keine gewöhnliche Datei, sondern %1.").arg(KindOf(st.st_mode));
        return false;
    }
    // A file of exactly maxBytes passes. This is only the first check: the size can change while
    // the file is read, so ReadRegularFile counts the bytes as well.
    if (st.st_size > maxBytes) {
        error = FileTexts::tr("Die Datei ist mit %1 Bytes zu groß (höchstens %2 Bytes).")
                    .arg(qint64(st.st_size))
                    .arg(maxBytes);
        return false;
    }
    return true;
}

// Loops because write() may take fewer bytes than offered. error is set only when the result is
// false; empty data succeeds without a call.
bool WriteAll(int fd, const QByteArray& data, int& error) {
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are offered again.
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        // No progress and no errno: without a reason of its own here, the loop could go round
        // forever.
        if (n == 0) {
            error = EIO;
            return false;
        }
        // Of 10 bytes with 4 taken, the next round offers the remaining 6 from p + 4.
        p += n;
        left -= n;
    }
    return true;
}

// Writes, flushes to the disk and closes a descriptor opened for a new file.
bool FillNewFile(int fd, const QByteArray& data, QString& error) {
    int why = 0;
    bool ok = WriteAll(fd, data, why);
    if (!ok)
        error = Failure(FileTexts::tr("Schreiben fehlgeschlagen"), why);
    else if (::fsync(fd) != 0) {
        ok = false;
        error = Failure(FileTexts::tr("Sichern auf den Datenträger fehlgeschlagen"), errno);
    }
    // close() stands first in the condition so that it runs after a failed write or flush too; "&&
    // ok" then keeps the earlier reason. The descriptor is used up either way, and callers must
    // not close it again.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Failure(FileTexts::tr("Schließen fehlgeschlagen"), errno);
    }
    return ok;
}

// Together with the process id this makes the names of temporary files differ; atomic, so that two
// threads never draw the same number.
std::atomic<unsigned> tempCounter{0};

}  // namespace

QString SystemErrorText(int error) {
    switch (error) {
    case ENOSPC: return FileTexts::tr("Auf dem Gerät ist kein Speicherplatz mehr verfügbar");
    case EDQUOT: return FileTexts::tr("Der zugewiesene Speicherplatz (Quota) ist überschritten");
    case EFBIG: return FileTexts::tr("Datei zu groß");
    case EACCES: return FileTexts::tr("Keine Berechtigung");
    case EPERM: return FileTexts::tr("Die Operation ist nicht erlaubt");
    case EROFS: return FileTexts::tr("Das Dateisystem ist nur lesbar");
    case ENOENT: return FileTexts::tr("Datei oder Verzeichnis nicht gefunden");
    case ENOTDIR: return FileTexts::tr("Ist kein Verzeichnis");
    case EISDIR: return FileTexts::tr("Ist ein Verzeichnis");
    case EEXIST: return FileTexts::tr("Die Datei existiert bereits");
    case EIO: return FileTexts::tr("Eingabe-/Ausgabefehler");
    case ENAMETOOLONG: return FileTexts::tr("Dateiname zu lang");
    case ELOOP: return FileTexts::tr("Zu viele Ebenen aus symbolischen Links");
    case EMFILE:
    case ENFILE: return FileTexts::tr("Zu viele offene Dateien");
    case EBUSY: return FileTexts::tr("Das Gerät oder die Ressource ist belegt");
    case EXDEV: return FileTexts::tr("Ungültige Verknüpfung über Gerätegrenzen hinweg");
    case ENOMEM: return FileTexts::tr("Nicht genügend Hauptspeicher verfügbar");
    case ETXTBSY: return FileTexts::tr("Das Textsegment ist belegt");
    default:
        // The system's text goes in last, so a percent sign in it is not taken for a place marker.
        // The number stays visible because that text follows the locale, not the program's
        // language.
        return FileTexts::tr("Systemfehler %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// data is emptied first and again after a failed read, so a caller never sees part of a file.
// error is written only for Failed; Missing leaves it alone.
TReadResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error) {
    data.clear();
    const QByteArray name = Native(path);
    struct stat st {};
    // Look before opening: opening a FIFO would wait for a writer.
    if (::stat(name.constData(), &st) != 0) {
        // A file standing where a folder of the path should be: there is no such file either.
        if (errno == ENOENT || errno == ENOTDIR)
            return TReadResult::Missing;
        // Any other reason, such as a lack of permission, must not pass as Missing: LoadPlayerFile
        // takes that for a fresh start.
        error = Failure(FileTexts::tr("Lesen nicht möglich"), errno);
        return TReadResult::Failed;
    }
    if (!IsReadable(st, maxBytes, error))
        return TReadResult::Failed;

    // The name may have been swapped since: never block on the open, and look again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure(FileTexts::tr("Öffnen fehlgeschlagen"), errno);
        return TReadResult::Failed;
    }
    // fstat describes the file really opened, whatever the name points to by now. The comma
    // expression stores the reason and yields false.
    bool ok = ::fstat(fd, &st) == 0 ? IsReadable(st, maxBytes, error)
                                    : (error = Failure(FileTexts::tr("Lesen nicht möglich"), errno), false);
    if (ok) {
        // Room for the size seen plus one byte, which tells a file that grew meanwhile;
        // it grows up to one byte more than allowed.
        data.resize(std::min<qint64>(st.st_size, maxBytes) + 1);
        qint64 got = 0;
        for (;;) {
            // The buffer is full. With maxBytes 1000 and 100 bytes seen, it holds 101, then 202,
            // 404, 808 and at last 1001; a file filling that is too large. The buffer starts with
            // at least one byte and grows each time, so read() is never asked for zero bytes,
            // which would look like the end of the file.
            if (got == data.size()) {
                if (got > maxBytes)
                    break;
                data.resize(std::min<qint64>(got * 2, maxBytes + 1));
            }
            const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = Failure(FileTexts::tr("Lesen fehlgeschlagen"), errno);
                ok = false;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (ok && got > maxBytes) {
            error = FileTexts::tr("Die Datei ist größer als %1 Bytes.").arg(maxBytes);
            ok = false;
        }
        // Cuts off the spare room beyond the bytes read, or drops everything after a failure.
        data.resize(ok ? got : 0);
        data.squeeze();
    }
    ::close(fd);
    return ok ? TReadResult::Ok : TReadResult::Failed;
}

// Creates the folder and its parents, keeping the reason of the first mkdir that failed.
bool MakeFolders(const QString& folder, QString& error) {
    // Works from the top down by recursion: for /a/b/c with only /a present, the call for /a
    // returns at once, then /a/b is made, then /a/b/c. stat follows links, so a link to a folder
    // counts as one.
    struct stat st {};
    if (::stat(Native(folder).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        // stat succeeded, so errno holds no reason and ENOTDIR is given by hand.
        error = Failure(FileTexts::tr("Der Ordner %1 lässt sich nicht anlegen").arg(folder), ENOTDIR);
        return false;
    }
    const QString parent = QFileInfo(folder).absolutePath();
    // Only the root is its own parent; the comparison ends the recursion there.
    if (parent != folder && !MakeFolders(parent, error))
        return false;
    // EEXIST is no failure, as another process may have made the folder since the stat.
    if (::mkdir(Native(folder).constData(), 0777) != 0 && errno != EEXIST) {
        error = Failure(FileTexts::tr("Der Ordner %1 lässt sich nicht anlegen").arg(folder), errno);
        return false;
    }
    return true;
}

// Takes one link per round. If path links to b and b to c, rounds 0 and 1 see links and round 2
// finds c, which becomes File. lstat is needed to see the links themselves.
TWriteTarget ResolveWriteTarget(const QString& path) {
    TWriteTarget target;
    QString current = QFileInfo(path).absoluteFilePath();
    // As many links as the system itself follows.
    for (int hops = 0; hops <= 40; ++hops) {
        target.File = current;
        struct stat st {};
        if (::lstat(Native(current).constData(), &st) != 0) {
            // Nothing there (or a folder of the path missing): a write says why, if it fails.
            target.Kind = TWriteTarget::Absent;
            return target;
        }
        if (!S_ISLNK(st.st_mode)) {
            target.Kind = S_ISREG(st.st_mode) ? TWriteTarget::Regular : TWriteTarget::Other;
            if (target.Kind == TWriteTarget::Other)
                target.What = KindOf(st.st_mode);
            return target;
        }
        // Round 0 looks at path itself. WritePlayerFile creates no missing folders once this is
        // set.
        if (hops == 0)
            target.Linked = true;
        const QString next = QFile::symLinkTarget(current);
        if (next.isEmpty())
            break;
        current = QDir::cleanPath(next);
    }
    // Reached when the links outnumber the rounds, as in a circle, or when a link gives no target.
    target.Kind = TWriteTarget::Other;
    target.What = FileTexts::tr("ein Verweis ohne Ende (%1)").arg(SystemErrorText(ELOOP));
    return target;
}

bool ReplaceFile(const QString& path, const QByteArray& data, QString& error, TReplace mode) {
    const QFileInfo info(path);
    const QString target = info.absoluteFilePath();
    const QString folder = info.absolutePath();

    // A new file beside the old one, so the final rename stays within one file system.
    QString temp;
    int fd = -1;
    // O_EXCL refuses a name already taken, and the next number is tried. Another error would meet
    // every name alike, so it ends the loop.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // For PEGU.HSC, process 1234 and number 0 this gives ".PEGU.HSC.1234-0.tmp".
        // RemoveStaleTemporaries recognises exactly this form, so the two must change together.
        temp = QDir(folder).filePath(QStringLiteral(".%1.%2-%3.tmp")
                                         .arg(info.fileName())
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(tempCounter++));
        fd = ::open(Native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = Failure(FileTexts::tr("Anlegen der neuen Datei in %1 fehlgeschlagen").arg(folder), errno);
        return false;
    }
    // The new file keeps the old one's permissions.
    struct stat old {};
    // Without an old regular file the mode stays 0666 less the umask. fchmod is not subject to the
    // umask, so the old bits arrive complete.
    if (::lstat(Native(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    bool ok = FillNewFile(fd, data, error);
    if (ok) {
        // Only a regular file is ever replaced: something else put there meanwhile stays.
        struct stat now {};
        if (::lstat(Native(target).constData(), &now) == 0 && !S_ISREG(now.st_mode)) {
            ok = false;
            error = FileTexts::tr("%1 ist keine gewöhnliche Datei, sondern %2, und wird nicht ersetzt.")
                        .arg(target, S_ISLNK(now.st_mode) ? FileTexts::tr("ein Verweis") : KindOf(now.st_mode));
        }
    }
    if (ok) {
        QString why;
        // RenameNoReplace returns true on success and rename returns 0, so both branches are
        // turned to mean "failed".
        if (mode == TReplace::NewOnly ? !RenameNoReplace(temp, target, why)
                                      : ::rename(Native(temp).constData(), Native(target).constData()) != 0) {
            ok = false;
            error = mode == TReplace::NewOnly
                        ? why
                        : Failure(FileTexts::tr("Ersetzen von %1 fehlgeschlagen").arg(target), errno);
        }
    }
    // The single way out for failures after the temporary file was created; the old file has not
    // been touched by then.
    if (!ok) {
        ::unlink(Native(temp).constData());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file already stands under its name, so trouble with the folder does not change the
    // result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    error.clear();
    return true;
}

void RemoveStaleTemporaries(const QString& path) {
    const QFileInfo info(path);
    // The file name is escaped so that its dots match only dots; the first group captures the
    // process id.
    const QRegularExpression name(QStringLiteral("^\\.%1\\.(\\d+)-\\d+\\.tmp$")
                                      .arg(QRegularExpression::escape(info.fileName())));
    const QDir folder(info.absolutePath());
    const qint64 self = QCoreApplication::applicationPid();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        // A process of that id may still be writing it; one whose id is gone never renames it.
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
            continue;
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves it
        // gone; EPERM means it runs under another user, so its file stays.
        if (pid != self && !(::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
            continue;
        const QByteArray file = Native(folder.filePath(entry));
        struct stat st {};
        if (::lstat(file.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(file.constData());
    }
}

// Device and inode together identify a file. If either path cannot be looked up the answer is
// false, even for two equal names.
bool SameFile(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    return ::stat(Native(a).constData(), &sa) == 0 && ::stat(Native(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool RenameNoReplace(const QString& from, const QString& to, QString& error) {
    const QByteArray a = Native(from);
    const QByteArray b = Native(to);
    // The flag makes the check for an existing name and the rename one step in the kernel.
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the flag: look first, then rename.
        struct stat st {};
        // lstat makes a dangling link count as taken too. errno is set by hand so that the shared
        // failure text below names the right reason.
        if (::lstat(b.constData(), &st) == 0)
            errno = EEXIST;
        else if (::rename(a.constData(), b.constData()) == 0)
            return true;
    }
    error = Failure(FileTexts::tr("Umbenennen in %1 fehlgeschlagen").arg(to), errno);
    return false;
}

bool WriteNewFile(const QString& path, const QByteArray& data, QString& error) {
    const QByteArray name = Native(path);
    // O_EXCL also refuses a symbolic link at path, so nothing is written through one. When this
    // open fails, whatever stands there belongs to someone else and is not removed; only a file
    // created here is unlinked later.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = Failure(FileTexts::tr("Anlegen von %1 fehlgeschlagen").arg(path), errno);
        return false;
    }
    if (!FillNewFile(fd, data, error)) {
        ::unlink(name.constData());
        return false;
    }
    error.clear();
    return true;
}

}  // namespace pegu
