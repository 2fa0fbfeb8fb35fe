// SPDX-License-Identifier: GPL-3.0-or-later
// Network and file services of the internet update: server address, downloads, temporary files.
#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace pegu {

// The maker's update server. Only HTTPS is used for it; a mirror or a test server can be
// named in the environment variable below (plain HTTP only on this machine's loopback).
inline constexpr char UpdateServerAddress[] = "https://pegu.example.org";
inline constexpr char UpdateServerVariable[] = "PEGU_UPDATE_URL";

// The server's base address: the environment variable when set, otherwise the constant.
QString UpdateBaseAddress();

// "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackHost(const QString& host);
// HTTPS to any host, HTTP only to a loopback host; nothing else, and nothing with a
// query or fragment.
bool IsAllowedUpdateUrl(const QUrl& url);

// A plain file name that stays inside the folder it is joined to: not empty, not "." or "..",
// no separators, no control characters, no drive colon.
bool IsSafeFileName(const QString& name);
// base + "/downloads/" + category + "/" + file; an invalid URL when base is not allowed or
// category or file is not a safe name.
QUrl BuildUpdateUrl(const QString& base, const QString& category, const QString& file);
// folder + name, or empty when name is not safe (so it can never leave the folder).
QString TempFilePath(const QString& folder, const QString& name);

// Milliseconds since the system started, in 32 bits like the system's tick count.
quint32 TickCount();
// number * numerator / denominator with a 64-bit product, rounded half away from zero;
// -1 for a zero denominator or a result beyond 32 bits.
qint32 MulDiv(qint32 number, qint32 numerator, qint32 denominator);

// Result codes and status codes of a download's progress reports.
inline constexpr qint32 BindOk = 0;
inline constexpr qint32 BindAbort = qint32(0x80004004u);
enum TBindStatus : quint32 {
    BindStatusFindingResource = 1,
    BindStatusConnecting = 2,
    BindStatusBeginDownloadData = 4,
    BindStatusDownloadingData = 5,
};
// Called with progress, maximum, status and status text; anything but BindOk cancels.
using TProgressHandler =
    std::function<qint32(quint32 progress, quint32 maximum, quint32 status, const QString& text)>;

// Ok: complete; Aborted: the handler cancelled; TimedOut: a deadline passed; TooLarge: more
// than MaxBytes announced or sent; WriteFailed: the target could not take the data.
enum class TDownloadResult { Ok, Aborted, Failed, TimedOut, TooLarge, WriteFailed };

struct TDownloadOptions {
    // Certificates trusted for HTTPS; the system's by default.
    QSslConfiguration Ssl = QSslConfiguration::defaultConfiguration();
    // A transfer that moves no data for this long fails.
    int StallTimeoutMs = 30000;
    // While a download waits, the handler is asked again at this interval, so that a cancel
    // is seen even when the server sends nothing.
    int HeartbeatMs = 250;
    // The whole transfer, from the request to the last byte, must end within this; 0: no limit.
    int TotalTimeoutMs = 0;
    // More than this many bytes of content, announced or received, end the transfer;
    // negative: no limit.
    qint64 MaxBytes = -1;
};

// Downloads url into a new file target (an existing file is never overwritten or followed),
// reporting progress to onProgress when given. Runs a local event loop, so windows stay
// alive. Only a complete 2xx answer leaves a file behind; redirects are followed only to
// allowed addresses. Whatever ends a transfer early, the partial file is removed.
TDownloadResult DownloadToFile(const QUrl& url, const QString& target,
                               const TProgressHandler& onProgress = {},
                               const TDownloadOptions& options = {});

// Downloads without progress; true when the target file exists afterwards.
bool DownloadFile(const QString& url, const QString& target, const TDownloadOptions& options = {});

// Bytes free for this user in the folder's file system; -1 when unknown.
qint64 FreeSpace(const QString& folder);

// False only when the system reports that it has no network connection at all.
bool IsInternetConnected();

// The temporary folder, ending with "/".
QString GetTempDirectory();
// Appends "\" to a text that is not empty and does not end with it.
QString AddTrailingBackslash(const QString& text);

// The 32-byte digest of a 64-digit hexadecimal SHA-256 text, or nothing when malformed.
std::optional<QByteArray> ParseSha256(const QString& text);
// The SHA-256 of a file's contents, or nothing when it cannot be read.
std::optional<QByteArray> FileSha256(const QString& path);
// True exactly when the file exists and its contents have the given digest.
bool FileMatchesSha256(const QString& path, const QByteArray& digest);

// One value of an INI text: sections and keys compared ignoring case, value trimmed;
// nothing when the section or key is missing.
std::optional<QString> IniValue(const QByteArray& iniText, const QString& section,
                                const QString& key);

} // namespace pegu
