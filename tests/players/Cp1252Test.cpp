// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 names: every byte survives a round trip; what cannot be stored is refused.
#include "Cp1252.h"
#include "Players.h"

#include <gtest/gtest.h>

using namespace pegu;

// Converts between Windows-1252 bytes and QString in both directions, then checks which names
// count as storable: every character must be in the code page, the encoded name may take at most
// 31 bytes, and a zero character is refused.
TEST(Cp1252, EveryByteDecodesAndEncodesBack) {
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    bool ok = false;
    EXPECT_EQ(EncodeCp1252(DecodeCp1252(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp1252, TheBytesThatDifferFromLatin1) {
    EXPECT_EQ(DecodeCp1252("\xFC"), QStringLiteral("ü"));
    // A hex escape runs on while hex digits follow; the l after \xFC ends it here.
    EXPECT_EQ(DecodeCp1252("M\xFCller \xDF"), QStringLiteral("Müller ß"));
    EXPECT_EQ(DecodeCp1252("\x80\x8A\x9F"), QStringLiteral("€ŠŸ"));
    EXPECT_EQ(EncodeCp1252(QStringLiteral("€ Ž œ")), QByteArray("\x80 \x8E \x9C"));
}

TEST(Cp1252, StorableNames) {
    struct Case {
        QString name;
        bool storable;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("Unbekannt"), true},
        {QStringLiteral("Jürgen Größer €"), true},
        {QString(31, QChar('x')), true},
        {QString(32, QChar('x')), false},
        {QString(30, QChar('x')) + QStringLiteral("ü"), true},
        {QStringLiteral("Ƶ"), false},       // Latin, but not in the code page
        {QStringLiteral("日本"), false},
        {QStringLiteral("😀"), false},     // a surrogate pair
        {QString("a") + QChar(0) + "b", false},
    };
    // Length counts in encoded bytes: 30 x and one ü make 31 and pass, though UTF-8 would need 32.
    for (const Case& c : cases)
        EXPECT_EQ(IsStorableName(c.name), c.storable) << c.name.toStdString();
}
