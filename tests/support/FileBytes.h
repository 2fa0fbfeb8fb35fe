// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes read back or put in place, for tests of what is on disk. Header only; Qt Core.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace pegu::test {

// The whole file; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content; false when that failed.
inline bool PutFileBytes(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size() && file.flush();
}

}  // namespace pegu::test
