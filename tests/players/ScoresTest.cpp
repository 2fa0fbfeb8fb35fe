// SPDX-License-Identifier: GPL-3.0-or-later
// High-score table: the insertion rules, rebuilding from players, and its file section.
#include "PlayerRecords.h"
#include "ScoreEntries.h"
#include "Scores.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

using namespace pegu;
using namespace fixtures;

namespace {

using Rows = std::vector<std::pair<QString, int>>;

// A table taken as it stands, the way a file section is read.
void Fill(THighScores& table, const Rows& rows) {
    // Each row is put at the end through Entries, past the rules of AddEntry. So a table can start
    // out of order, with repeated names or with more than five rows.
    for (const auto& [name, points] : rows) {
        auto entry = std::make_unique<TPlayer>(name);
        entry->Points = points;
        table.Entries.Insert(table.Count(), std::move(entry));
    }
}

// Keeps name and points; level and puzzle are not compared by tests that use it.
Rows Read(const THighScores& table) {
    Rows rows;
    for (int i = 0; i < table.Count(); ++i)
        rows.emplace_back(table.Name(i), table.Points(i));
    return rows;
}

using test::Result;

// Five entries make a table full: from then on a result must beat the last one to get in.
const Rows FullTable{{"a", 900}, {"b", 800}, {"c", 700}, {"d", 600}, {"e", 500}};
const Rows SevenRows{{"a", 700}, {"b", 600}, {"c", 500}, {"d", 400},
                     {"e", 300}, {"f", 200}, {"g", 100}};

}  // namespace

// A better result replaces the name's own entry and goes behind equal points. In a full table, d
// with 1000 removes the old d, which makes room, so e stays. The out-of-order case fixes the order
// of checks: a's 500 beats its own 100 but not the last entry's 600, so nothing changes. With
// seven rows, x with 650 makes eight and g drops out: the table is trimmed by one, not cut down to
// five.
TEST(HighScores, AddEntryRules) {
    struct Case {
        const char* what;
        Rows before;
        QString name;
        int points;
        Rows after;
    } cases[] = {
        {"empty takes zero", {}, "x", 0, {{"x", 0}}},
        {"empty takes negative", {}, "x", -5, {{"x", -5}}},
        {"not full takes a low result at the end", {{"a", 10}}, "x", -10, {{"a", 10}, {"x", -10}}},
        {"equal to the last of a full table", FullTable, "x", 500, FullTable},
        {"beats the last", FullTable, "x", 501,
         {{"a", 900}, {"b", 800}, {"c", 700}, {"d", 600}, {"x", 501}}},
        {"goes to its place", FullTable, "x", 750,
         {{"a", 900}, {"b", 800}, {"x", 750}, {"c", 700}, {"d", 600}}},
        {"equal points go after", {{"a", 500}, {"b", 400}}, "x", 500,
         {{"a", 500}, {"x", 500}, {"b", 400}}},
        {"own entry not beaten (equal)", {{"a", 900}, {"b", 800}}, "b", 800, {{"a", 900}, {"b", 800}}},
        {"own entry not beaten (lower)", {{"a", 900}, {"b", 800}}, "B", 100, {{"a", 900}, {"b", 800}}},
        {"own entry beaten, newer case kept", {{"a", 900}, {"b", 800}, {"c", 700}}, "B", 900,
         {{"a", 900}, {"B", 900}, {"c", 700}}},
        {"own entry beaten in a full table", FullTable, "d", 1000,
         {{"d", 1000}, {"a", 900}, {"b", 800}, {"c", 700}, {"e", 500}}},
        // A table read from a file may be out of order: the own entry below the last one
        // does not let a result in that does not beat the last.
        {"full table: qualify before the own entry",
         {{"a", 100}, {"b", 900}, {"c", 800}, {"d", 700}, {"e", 600}}, "a", 500,
         {{"a", 100}, {"b", 900}, {"c", 800}, {"d", 700}, {"e", 600}}},
        {"own entry holds more in a full table", FullTable, "a", 600, FullTable},
        {"seven read, insert trims one", SevenRows, "x", 650,
         {{"a", 700}, {"x", 650}, {"b", 600}, {"c", 500}, {"d", 400}, {"e", 300}, {"f", 200}}},
        {"seven read, no insert", SevenRows, "x", 100, SevenRows},
    };
    for (const Case& c : cases) {
        // A new table for each case, so no case depends on the one before.
        THighScores table;
        Fill(table, c.before);
        table.AddEntry(Result(c.name, 1, c.points));
        EXPECT_EQ(Read(table), c.after) << c.what;
    }
}

TEST(HighScores, EntryIsACopyOfTheResult) {
    THighScores table;
    TPlayer player = Result("Anna", 7, 300);
    // Gives the player one ball, count and list in step, so that the check at the end can tell an
    // entry without a puzzle from a full copy.
    player.Puzzle.Counts[2] = 1;
    player.Puzzle.Lists[2] = {100};
    table.AddEntry(player);
    // Changes the original after it was added; an entry that shared its data would change too.
    player.Points = 1;
    player.Name = "Bert";
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Name(0), QStringLiteral("Anna"));
    EXPECT_EQ(table.Level(0), 7);
    EXPECT_EQ(table.Points(0), 300);
    EXPECT_EQ(table.Entries.Players(0)->Puzzle.BallCount(), 0);
}

TEST(HighScores, RebuildFromPlayersPutsEarlierNamesFirstOnEqualPoints) {
    TPlayerList players;
    // The player list sorts these as anna, Bert, Carl, Dora, and they are added in that order.
    // Bert's 10 points go behind anna's equal 10, and Carl's 20 go to the top.
    for (auto [name, points] : Rows{{"Carl", 20}, {"Bert", 10}, {"anna", 10}, {"Dora", 5}}) {
        auto p = std::make_unique<TPlayer>(name);
        p->Points = points;
        players.Add(std::move(p));
    }
    THighScores table;
    Fill(table, FullTable);
    // Without clearing, the old entries from 500 points up would keep all four players out.
    table.Clear();
    for (int i = 0; i < players.Count(); ++i)
        table.AddEntry(*players.Players(i));
    EXPECT_EQ(Read(table), (Rows{{"Carl", 20}, {"anna", 10}, {"Bert", 10}, {"Dora", 5}}));
}

TEST(HighScores, FileSectionIsTakenAsItStands) {
    // Seven entries, out of order and with a repeated name: read as they are.
    const QByteArray section = Bytes({7}) + Record("g", 1, 100) + Record("a", 2, 700) +
                               Record("b", 3, 600) + Record("A", 4, 650) + Record("c", 5, 500) +
                               Record("d", 6, 400) + Record("\xFC", 7, -300);
    THighScores table;
    std::istringstream in(Str(section), std::ios::binary);
    table.LoadFromStream(in);
    ASSERT_EQ(table.Count(), 7);
    // The entry with 100 points stays first, so reading does not sort.
    EXPECT_EQ(table.Name(0), QStringLiteral("g"));
    // "A" is kept beside the "a" at place 1, although AddEntry would treat them as one name.
    EXPECT_EQ(table.Level(3), 4);
    EXPECT_EQ(table.Name(6), QStringLiteral("ü"));

    std::ostringstream out(std::ios::binary);
    table.SaveToStream(out);
    // Writing has to leave order, repeats and the count of seven alone, or the bytes would differ.
    EXPECT_EQ(out.str(), Str(section));
}

TEST(HighScores, ReadErrorKeepsTheCompleteEntries) {
    // The count promises three entries, but the third record ends after 5 bytes.
    const QByteArray section = Bytes({3}) + Record("a", 2, 700) + Record("b", 3, 600) +
                               Record("c", 4, 500).left(5);
    THighScores table;
    std::istringstream in(Str(section), std::ios::binary);
    EXPECT_THROW(table.LoadFromStream(in), EStreamReadError);
    // Entries join the table one by one as they are read, and the broken third never gets in. A
    // caller that catches the error still has the first two.
    EXPECT_EQ(Read(table), (Rows{{"a", 700}, {"b", 600}}));
}
