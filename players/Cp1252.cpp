// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 codec: the bytes 0x80 to 0x9F are the only ones that differ from Latin-1.
#include "Cp1252.h"

#include <array>

namespace pegu {

namespace {

// Code points of 0x80..0x9F; unassigned bytes map to themselves.
constexpr std::array<char16_t, 32> High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Leaves byte untouched on failure. The euro sign U+20AC is found at index 0 and becomes 0x80;
// U+0081 maps to itself through the table, but U+0085 is not in it and fails.
bool EncodeChar(char16_t c, char& byte) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == c) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

}  // namespace

QString DecodeCp1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Each byte yields exactly one character, so the text can be allocated at full size
        // beforehand: 0x80 reads High[0], while 0xE4 stays U+00E4.
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray EncodeCp1252(const QString& text, bool* ok) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool good = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Stays in place when EncodeChar fails, so the result keeps the text's length; a surrogate
        // pair becomes two question marks.
        char b = '?';
        if (!EncodeChar(text[i].unicode(), b))
            good = false;
        bytes[i] = b;
    }
    if (ok)
        *ok = good;
    return bytes;
}

// Empty text counts as encodable.
bool IsCp1252(const QString& text) {
    bool ok = false;
    EncodeCp1252(text, &ok);
    return ok;
}

}  // namespace pegu
