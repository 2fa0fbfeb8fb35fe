// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-made player records, byte by byte, for the tests of the player file and the tool that
// reads it. Header only; needs Qt Core.
#pragma once

#include <QByteArray>

#include <initializer_list>
#include <string>

namespace fixtures {

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

inline std::string Str(const QByteArray& b) { return std::string(b.constData(), b.size()); }

// Seven zero counts: no squares, no moves.
inline const QByteArray EmptyPuzzle = QByteArray(7, '\0');

// Balls at (5,5) and (5,6), a hole at (5,7), solved by one jump.
inline const QByteArray TwoBallPuzzle =
    Bytes({0x01, 0x62, 0x01, 0x60, 0x01, 0x61, 0x00, 0x00, 0x00, 0x01,
           0x05, 0x05, 0x60, 0x02, 0x05, 0x06, 0x61, 0x03, 0x05, 0x07, 0x62, 0x01});

inline QByteArray LE(long long value, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return b;
}

// One player record: name bytes as given (Windows-1252), level, points, puzzle.
inline QByteArray Record(const QByteArray& name, long long level, long long points,
                         const QByteArray& puzzle = EmptyPuzzle) {
    return Bytes({static_cast<int>(name.size())}) + name + LE(level, 2) + LE(points, 4) + puzzle;
}

}  // namespace fixtures
