// SPDX-License-Identifier: GPL-3.0-or-later
// Player records and the sorted player list, byte for byte.
#include "PlayerRecords.h"
#include "GameState.h"
#include "Players.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <sstream>

using namespace pegu;
using namespace fixtures;

namespace {

// Checks player records by turning bytes into a TPlayer with Load and back with Save, and
// comparing with records laid out by hand. The list tests go one level up: players made by Named
// are handed to a TPlayerList, which sorts them, refuses duplicates and writes or reads them
// behind an index byte and a count byte. The last test asks a TGameState for its current player.
// Streams live in memory and are opened as binary, so bytes are compared unchanged.
std::string Save(const TPlayer& player) {
    std::ostringstream out(std::ios::binary);
    player.SaveToStream(out);
    return out.str();
}

// Starts from a default player and lets an EStreamReadError pass through to the caller, which the
// tests on damaged records rely on.
TPlayer Load(const QByteArray& record) {
    std::istringstream in(Str(record), std::ios::binary);
    TPlayer player;
    player.LoadFromStream(in);
    return player;
}

// Level stays 0 and the puzzle empty, so a player made here is saved as Record(name, 0, points).
// The unique_ptr lets a list take ownership.
std::unique_ptr<TPlayer> Named(const QString& name, int points = 0) {
    auto p = std::make_unique<TPlayer>(name);
    p->Points = points;
    return p;
}

}  // namespace

TEST(Player, DefaultsOfANewPlayer) {
    const TPlayer player;
    EXPECT_EQ(player.Name, QStringLiteral("Unbekannt"));
    EXPECT_EQ(player.Level, 0);
    EXPECT_EQ(player.Points, 0);
    EXPECT_EQ(player.Puzzle.BallCount(), 0);
    EXPECT_TRUE(player.Puzzle.Moves.empty());
}

TEST(Player, RecordsRoundTripByteForByte) {
    const QByteArray records[] = {
        Record("Unbekannt", 1, 0, TwoBallPuzzle),
        Record("", 0, 0),                                // empty name
        Record("M\xFC" "ller", 65535, -1234567),         // 0xFC and negative points
        Record(QByteArray(31, 'x'), 12, 0x7FFFFFFF),
    };
    // A round trip alone would also pass if two fields were swapped in both directions, so single
    // fields are checked after the loop.
    for (const QByteArray& record : records) {
        const TPlayer player = Load(record);
        EXPECT_EQ(Save(player), Str(record));
    }
    // The single byte 0xFC has to come back as one letter, "ü".
    EXPECT_EQ(Load(records[2]).Name, QStringLiteral("Müller"));
    EXPECT_EQ(Load(records[2]).Points, -1234567);
    EXPECT_EQ(Load(records[1]).Name, QString());
    EXPECT_EQ(Load(records[0]).Puzzle.Moves.Length(), 1u);
}

TEST(Player, LevelKeepsItsLowSixteenBits) {
    TPlayer player;
    // 65543 is 0x10007, so its low sixteen bits leave 7. The 65535 below must come back unsigned,
    // not as -1.
    player.Level = 65536 + 7;
    EXPECT_EQ(Load(QByteArray::fromStdString(Save(player))).Level, 7);
    player.Level = 65535;
    EXPECT_EQ(Load(QByteArray::fromStdString(Save(player))).Level, 65535);
}

TEST(Player, NameEndsAtItsFirstZeroByte) {
    // The explicit length 5 keeps the bytes after the zero in the array; without it the literal
    // would end at "ab" and nothing would be tested.
    EXPECT_EQ(Load(Record(QByteArray("ab\0cd", 5), 1, 2)).Name, QStringLiteral("ab"));
}

TEST(Player, DamagedRecordsAreReadErrors) {
    const QByteArray good = Record("Anna", 3, 40, TwoBallPuzzle);
    // Cuts the record at each length from 0 to one byte short, so an empty stream is an error too.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_THROW(Load(good.left(n)), EStreamReadError) << "cut after " << n << " bytes";
    // A name longer than the record's buffer.
    EXPECT_THROW(Load(Record(QByteArray(32, 'x'), 1, 1)), EStreamReadError);
}

TEST(Player, SolutionThatLeavesTheBoardIsDropped) {
    // QByteArray copies on write, so changing a byte here leaves the shared TwoBallPuzzle as it
    // was.
    QByteArray offGrid = TwoBallPuzzle;
    // The move starts at byte 10 with From, and To follows 8 bytes later, so this is byte 20.
    offGrid[10 + 8 + 2] = static_cast<char>(0xF0);  // To.Index of the move: off the grid
    QByteArray badState = TwoBallPuzzle;
    badState[10 + 3] = 9;                            // From.State: no such colour
    for (const QByteArray& puzzle : {offGrid, badState}) {
        // A bad move is not a read error: loading succeeds and just the moves are lost.
        const TPlayer player = Load(Record("Anna", 3, 40, puzzle));
        EXPECT_TRUE(player.Puzzle.Moves.empty());
        EXPECT_EQ(player.Puzzle.BallCount(), 2);  // the level itself stays
    }
}

TEST(Player, NamesTheRecordCannotHoldAreRefused) {
    // 32 characters are one more than the longest name that fits, 31; the second name is short but
    // has letters the record's character set lacks.
    for (const QString& name : {QString(32, QChar('x')), QStringLiteral("日本")}) {
        TPlayer player(name);
        std::ostringstream out(std::ios::binary);
        EXPECT_THROW(player.SaveToStream(out), EStreamWriteError);
        // The name must be checked before the first byte goes out, or a refused player would leave
        // half a record in the stream.
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(PlayerList, SortedIgnoringCaseAndDuplicates) {
    TPlayerList list;
    list.Add(Named("Carl"));
    list.Add(Named("anna"));
    list.Add(Named("Bert"));
    TPlayer* anna = list.Find("ANNA");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->Name, QStringLiteral("anna"));

    EXPECT_EQ(list.Add(Named("Anna", 99)), anna);  // duplicate: the one held stays
    EXPECT_EQ(anna->Points, 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Names(0), "anna");
    EXPECT_EQ(list.Names(1), "Bert");
    EXPECT_EQ(list.Names(2), "Carl");
    EXPECT_EQ(list.IndexOf("carl"), 2);
    EXPECT_EQ(list.IndexOf("Dora"), -1);

    // Remove hands ownership back, so the player outlives its place in the list.
    std::unique_ptr<TPlayer> removed = list.Remove(1);
    EXPECT_EQ(removed->Name, QStringLiteral("Bert"));
    EXPECT_EQ(list.Count(), 2);
}

TEST(PlayerList, GermanNamesSortAsTheLocaleOrdersThem) {
    // Only a locale-aware comparison puts umlauts and accents beside their letters; a comparison
    // by code points puts them after 'z', and one by case puts "anna" after "Zoe".
    const QLocale saved;
    const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale::c()};
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        TPlayerList list;
        for (const char* name : {"Zoe", "Bert", "Ärger", "anna", "Émile"})
            list.Add(Named(QString::fromUtf8(name)));
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names << list.Names(i);
        EXPECT_EQ(names, QStringList({"anna", "Ärger", "Bert", "Émile", "Zoe"})) << locale.name().toStdString();
        EXPECT_EQ(list.IndexOf(QString::fromUtf8("ärger")), 1) << locale.name().toStdString();
        EXPECT_EQ(list.IndexOf(QString::fromUtf8("ÉMILE")), 3) << locale.name().toStdString();
        // Case is ignored but accents are not: "Emile" and "Émile" are two names.
        EXPECT_EQ(list.IndexOf(QStringLiteral("Emile")), -1) << locale.name().toStdString();
        list.Add(Named(QStringLiteral("ZOE")));
        EXPECT_EQ(list.Count(), 5) << locale.name().toStdString();
    }
    // The default locale belongs to the whole process, so later tests would otherwise run under
    // the C locale.
    QLocale::setDefault(saved);
}

TEST(PlayerList, TakesNoPlayerBeyondWhatTheFileCanCount) {
    TPlayerList list;
    for (int i = 0; i < MaxPlayers; ++i)
        ASSERT_NE(list.Add(Named(QStringLiteral("P%1").arg(i, 3, 10, QChar('0')))), nullptr);
    EXPECT_TRUE(list.IsFull());
    EXPECT_EQ(list.Add(Named("Zoe")), nullptr);
    // The search for a held name has to come before the check for a full list, or this would
    // return nullptr.
    EXPECT_EQ(list.Add(Named("p007")), list.Find("P007"));  // a name held is still found
    EXPECT_EQ(list.Count(), MaxPlayers);
}

TEST(PlayerList, CurrentIndexRefersToSortedOrder) {
    TPlayerList list;
    list.Add(Named("Carl"));
    TPlayer* bert = list.Add(Named("Bert"));
    list.Add(Named("anna"));
    std::ostringstream out(std::ios::binary);
    // The section starts with the current player's index and the count: Bert is at 1 of 3 after
    // sorting.
    list.SaveToStream(out, bert);
    const QByteArray expected = Bytes({1, 3}) + Record("anna", 0, 0) + Record("Bert", 0, 0) +
                                Record("Carl", 0, 0);
    EXPECT_EQ(out.str(), Str(expected));

    std::ostringstream none(std::ios::binary);
    list.SaveToStream(none, nullptr);
    // Plain char may be signed, and 0xFF would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(none.str()[0]), 255);
}

TEST(PlayerList, CurrentIndexOnLoading) {
    const QByteArray players = Record("Carl", 3, 30) + Record("anna", 1, 10);
    struct Case {
        int index;
        // The index counts records in the file, not sorted places: 0 means Carl, who ends up at
        // place 1. With two records, 2 is already past the end.
        const char* current;  // nullptr: none
    } cases[] = {{0, "Carl"}, {1, "anna"}, {2, nullptr}, {254, nullptr}, {255, nullptr}};
    for (const Case& c : cases) {
        TPlayerList list;
        TPlayer* current = nullptr;
        std::istringstream in(Str(Bytes({c.index, 2}) + players), std::ios::binary);
        list.LoadFromStream(in, current);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Names(0), "anna");  // sorted whatever the file's order
        if (c.current) {
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->Name, QString(c.current));
        } else {
            EXPECT_EQ(current, nullptr) << c.index;
        }
    }
}

TEST(PlayerList, CurrentRecordUnderADuplicateNameSelectsThePlayerKept) {
    TPlayerList list;
    TPlayer* current = nullptr;
    // Index 1 names the second record, which is dropped because "Anna" is already held. The
    // current player must then be the one kept, with 50 points and not 90.
    std::istringstream in(Str(Bytes({1, 2}) + Record("Anna", 5, 50) + Record("ANNA", 9, 90)),
                          std::ios::binary);
    list.LoadFromStream(in, current);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(current, list.Players(0));
    EXPECT_EQ(current->Points, 50);
}

TEST(GameState, FirstStartGetsTheDefaultPlayer) {
    TGameState state;
    TPlayer* player = state.EnsureCurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name, QStringLiteral("Unbekannt"));
    EXPECT_EQ(state.PlayerList.Count(), 1);
    EXPECT_EQ(state.EnsureCurrentPlayer(), player);

    // A list holding an "Unbekannt" but no current player takes that one.
    TGameState other;
    TPlayer* held = other.PlayerList.Add(Named("unbekannt", 70));
    // The default name is looked up ignoring case, so no second player is added.
    EXPECT_EQ(other.EnsureCurrentPlayer(), held);
    EXPECT_EQ(other.PlayerList.Count(), 1);
}
