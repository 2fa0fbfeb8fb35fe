// SPDX-License-Identifier: GPL-3.0-or-later
// Network and file services of the internet update: server address, downloads, temporary files.
#include "UpdateServices.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QTimer>

#include <cctype>
#include <limits>

#include <memory>

namespace pegu {

// A variable holding only blanks counts as unset, because the trimmed text is empty. The address
// is returned unchecked; BuildUpdateUrl applies the scheme and host rules to it.
QString UpdateBaseAddress() {
    const QString fromEnvironment = qEnvironmentVariable(UpdateServerVariable).trimmed();
    return fromEnvironment.isEmpty() ? QString::fromLatin1(UpdateServerAddress) : fromEnvironment;
}

bool IsLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses literals only and makes no name lookup, so a host name other than
    // localhost gives a null address and is not loopback, whatever it would resolve to.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Both the first address and each redirect target pass through this rule. QUrl keeps schemes in
// lower case, so the plain comparisons are enough.
bool IsAllowedUpdateUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && IsLoopbackHost(url.host());
}

bool IsSafeFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QChar(0x7f) || c == u'/' || c == u'\\' || c == u':')
            return false;
    }
    return true;
}

QUrl BuildUpdateUrl(const QString& base, const QString& category, const QString& file) {
    QUrl url(base, QUrl::StrictMode);
    if (!IsAllowedUpdateUrl(url) || !IsSafeFileName(category) || !IsSafeFileName(file))
        return QUrl();
    QString path = url.path(QUrl::FullyDecoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    path += QStringLiteral("/downloads/") + category + u'/' + file;
    // Decoded mode takes the names literally, so a percent sign or question mark in one is encoded
    // instead of being read as URL syntax.
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QString TempFilePath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || !IsSafeFileName(name))
        return QString();
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + name : folder + u'/' + name;
}

quint32 TickCount() {
    QElapsedTimer clock; // the monotonic clock counts from the system's start
    clock.start();
    // The cast drops the upper bits, so the value starts again from zero after 2^32 ms, about 49.7
    // days. Compare two ticks by unsigned subtraction, not by size.
    return static_cast<quint32>(clock.msecsSinceReference());
}

// Works on magnitudes and puts the sign back last, so halves round away from zero both ways: 5 * 1
// / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3. As -1 can also be a true quotient, the
// result alone does not prove an error.
qint32 MulDiv(qint32 number, qint32 numerator, qint32 denominator) {
    if (denominator == 0)
        return -1;
    const qint64 product = qint64(number) * numerator;
    // The denominator is widened before it is negated, because the smallest 32-bit value has no
    // positive counterpart in 32 bits.
    const qint64 half = (denominator < 0 ? -qint64(denominator) : qint64(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const qint64 magnitude = ((product < 0 ? -product : product) + half)
                             / (denominator < 0 ? -qint64(denominator) : qint64(denominator));
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<qint32>::max() || result < std::numeric_limits<qint32>::min())
        return -1;
    return static_cast<qint32>(result);
}

namespace {

// Before the headers arrive the attribute is invalid and the answer is false, so callers may ask
// at any point of the transfer.
bool IsSuccessStatus(const QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Non-HTTP schemes never get here: the address check allows only HTTP and HTTPS.
    return status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
}

constexpr qint64 ReadBufferBytes = 256 * 1024;

// An unknown total arrives as -1 and becomes 0, the value the progress handler sees for no known
// maximum. Sizes from 4 GiB upwards stay at the largest 32-bit value.
quint32 Clamp32(qint64 value) {
    if (value < 0)
        return 0;
    return value > qint64(std::numeric_limits<quint32>::max()) ? std::numeric_limits<quint32>::max()
                                                                : quint32(value);
}

} // namespace

// Creates the target, starts the request and waits in a local event loop while the signal handlers
// write data and set the reason flags; afterwards the flags and the reply's error are mapped to
// one result. The lambdas capture locals by reference, so they must not outlive this call.
TDownloadResult DownloadToFile(const QUrl& url, const QString& target,
                               const TProgressHandler& onProgress,
                               const TDownloadOptions& options) {
    if (!IsAllowedUpdateUrl(url) || target.isEmpty())
        return TDownloadResult::Failed;
    // The target is created before any network traffic. Failing here returns without removing
    // anything, since the existing file is not this call's own; every later removal concerns a
    // file created here.
    QFile file(target);
    // NewOnly refuses an existing name, a planted link included.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return TDownloadResult::Failed;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QNetworkAccessManager manager;
    // Under this policy the reply holds each redirect until redirectAllowed is emitted, which the
    // redirected handler below does only for an allowed address.
    manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    // A proxy would look for the loopback address on its own machine, so such a host is contacted
    // directly.
    if (IsLoopbackHost(url.host()))
        manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    if (url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(options.Ssl);
    request.setTransferTimeout(options.StallTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Keeps a flooding server from filling memory faster than the file takes it.
    reply->setReadBufferSize(ReadBufferBytes);

    bool aborted = false;
    bool timedOut = false;
    bool tooLarge = false;
    bool writeFailed = false;
    bool refused = false;
    bool dataBegun = false;
    qint64 written = 0;
    quint32 lastStatus = BindStatusFindingResource;
    quint32 lastProgress = 0;
    quint32 lastMaximum = 0;
    // Ends the transfer for the first reason only.
    auto stop = [&](bool& reason) {
        // The flag passed in is set only while all are clear, so a later cause cannot replace the
        // first. Aborting also finishes the reply, which ends the event loop.
        if (!aborted && !timedOut && !tooLarge && !writeFailed && !refused)
            reason = true;
        reply->abort();
    };
    // Exactly MaxBytes is still accepted; one byte more is not.
    auto overLimit = [&](qint64 bytes) { return options.MaxBytes >= 0 && bytes > options.MaxBytes; };
    auto report = [&](quint32 status, quint32 progress, quint32 maximum) {
        // Remembered before the early return, so that the heartbeat can repeat the latest state to
        // the handler.
        lastStatus = status;
        lastProgress = progress;
        lastMaximum = maximum;
        if (!onProgress || aborted || timedOut || tooLarge || writeFailed)
            return;
        if (onProgress(progress, maximum, status, url.toDisplayString()) != BindOk)
            stop(aborted);
    };
    auto store = [&](const QByteArray& data) {
        // The body of an error page or a redirect is dropped here and never reaches the target.
        if (data.isEmpty() || !IsSuccessStatus(reply.get()) || writeFailed || tooLarge)
            return;
        // Tested before writing, so the file never grows past the limit: with 65536 allowed and
        // 60000 written, a block of 6000 is refused whole.
        if (overLimit(written + data.size())) {
            stop(tooLarge);
            return;
        }
        // Flushed at once, so a full disk ends the transfer rather than its end.
        if (file.write(data) != data.size() || !file.flush()) {
            stop(writeFailed);
            return;
        }
        written += data.size();
    };

    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(),
                     [&](const QUrl& next) {
                         // The redirect target must meet the same rule as the first address.
                         if (IsAllowedUpdateUrl(url.resolved(next)))
                             emit reply->redirectAllowed();
                         else
                             stop(refused);
                     });
    QObject::connect(reply.get(), &QNetworkReply::socketStartedConnecting, reply.get(),
                     [&] { report(BindStatusConnecting, 0, 0); });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        // The signal can come more than once and also for answers that are not 2xx; dataBegun lets
        // the first successful one through and no other.
        if (dataBegun || !IsSuccessStatus(reply.get()))
            return;
        dataBegun = true;
        // A length beyond the limit is refused before a byte of it is written.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A missing length passes this test and is reported as maximum 0; the running count in
        // store then enforces the limit.
        if (length.isValid() && overLimit(length.toLongLong())) {
            stop(tooLarge);
            return;
        }
        report(BindStatusBeginDownloadData, 0, Clamp32(length.toLongLong()));
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                     [&] { store(reply->readAll()); });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64 received, qint64 total) {
                         // Skips empty reports and keeps the order: the handler sees the begin
                         // status before any downloading status.
                         if (received > 0 && dataBegun)
                             report(BindStatusDownloadingData, Clamp32(received), Clamp32(total));
                     });
    QTimer heartbeat;
    if (onProgress && options.HeartbeatMs > 0) {
        QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat,
                         [&] { report(lastStatus, lastProgress, lastMaximum); });
        heartbeat.start(options.HeartbeatMs);
    }
    // Unlike the transfer timeout, which concerns only a stalled connection, this timer is not
    // restarted by arriving data, so a slow trickle cannot extend the download.
    QTimer deadline;
    deadline.setSingleShot(true);
    if (options.TotalTimeoutMs > 0) {
        QObject::connect(&deadline, &QTimer::timeout, &deadline, [&] { stop(timedOut); });
        deadline.start(options.TotalTimeoutMs);
    }

    // Made once every signal is connected, as the handler may already cancel here. The reply is
    // then finished before the loop starts.
    report(BindStatusFindingResource, 0, 0);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is left only through the finished signal; entered after that signal, it would
        // never return.
        if (!reply->isFinished())
            loop.exec();
    }
    heartbeat.stop();
    deadline.stop();

    const bool stopped = aborted || timedOut || tooLarge || writeFailed;
    // Takes whatever arrived after the last readyRead. This store can itself set tooLarge or
    // writeFailed, so the flags are read afresh below instead of reusing stopped.
    if (!stopped && reply->error() == QNetworkReply::NoError)
        store(reply->readAll());
    const bool complete = !aborted && !timedOut && !tooLarge && !writeFailed
                          && reply->error() == QNetworkReply::NoError && IsSuccessStatus(reply.get());
    if (!file.flush())
        writeFailed = true;
    file.close();
    if (complete && !writeFailed && file.error() == QFileDevice::NoError)
        return TDownloadResult::Ok;
    file.remove();
    if (aborted)
        return TDownloadResult::Aborted;
    if (tooLarge)
        return TDownloadResult::TooLarge;
    if (writeFailed)
        return TDownloadResult::WriteFailed;
    // Must come before the timeout test: a refused redirect was aborted too, so its reply carries
    // the same cancelled error as a stalled one.
    if (refused)
        return TDownloadResult::Failed;
    // The transfer timeout ends a stalled reply as cancelled; only a deadline cancels otherwise.
    if (timedOut || reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError)
        return TDownloadResult::TimedOut;
    return TDownloadResult::Failed;
}

bool DownloadFile(const QString& url, const QString& target, const TDownloadOptions& options) {
    // Lets pending events, such as repaints, run before the request begins.
    QCoreApplication::processEvents();
    DownloadToFile(QUrl(url, QUrl::StrictMode), target, {}, options);
    return !target.isEmpty() && QFile::exists(target);
}

qint64 FreeSpace(const QString& folder) {
    const QStorageInfo storage(folder);
    // -1 keeps an unknown size apart from 0, which means a full disk.
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

bool IsInternetConnected() {
    // Without a backend nothing is known: the download itself will tell.
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    // Unknown, local and site reachability all count as connected, so only a definite report of no
    // connection gives false.
    return QNetworkInformation::instance()->reachability()
           != QNetworkInformation::Reachability::Disconnected;
}

QString GetTempDirectory() {
    QString path = QDir::tempPath();
    return path.endsWith(u'/') ? path : path + u'/';
}

QString AddTrailingBackslash(const QString& text) {
    if (text.isEmpty() || text.endsWith(u'\\'))
        return text;
    return text + u'\\';
}

// fromHex skips characters that are not hexadecimal, so length and digits are checked first; a
// result is therefore exactly 32 bytes long.
std::optional<QByteArray> ParseSha256(const QString& text) {
    const QString hex = text.trimmed();
    if (hex.size() != 64)
        return std::nullopt;
    for (const QChar c : hex)
        if (c.unicode() > 0x7f || !std::isxdigit(c.unicode()))
            return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

std::optional<QByteArray> FileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the device to its end; a read error gives nothing rather than the digest of a part.
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

bool FileMatchesSha256(const QString& path, const QByteArray& digest) {
    // An empty digest, as left by a missing checksum, can never match, and the file is not even
    // read.
    if (digest.size() != 32)
        return false;
    const auto actual = FileSha256(path);
    return actual && *actual == digest;
}

// Scans line by line and returns the first match, so later duplicates are ignored. A key with
// nothing after its equals sign gives an empty string, which differs from the missing value.
std::optional<QString> IniValue(const QByteArray& iniText, const QString& section,
                                const QString& key) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(iniText);
    if (utf8.hasError())
        text = QString::fromLatin1(iniText); // older files are 8-bit
    // A byte order mark left in place would hide an opening bracket on the first line.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);

    bool inSection = false;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header without its closing bracket matches no section and also ends the current
            // one. Text after the bracket is ignored.
            inSection = close > 0
                        && line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines with no equals sign or no key. Only the first sign splits, so Url=a=b gives
        // a=b.
        if (equals <= 0)
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace pegu
