// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252, the 8-bit code page the player file keeps its names in.
#pragma once

#include <QByteArray>
#include <QString>

namespace pegu {

// Every byte decodes; the five bytes the code page leaves unassigned become the C1
// control of the same value, so decoding and encoding again gives the bytes back.
QString DecodeCp1252(const QByteArray& bytes);

// False (and *ok false) when a character has no byte in the code page.
QByteArray EncodeCp1252(const QString& text, bool* ok = nullptr);

bool IsCp1252(const QString& text);

}  // namespace pegu
