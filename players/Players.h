// SPDX-License-Identifier: GPL-3.0-or-later
// Players and the name-sorted list that owns them, with their records in the player file.
#pragma once

#include "Board.h"

#include <QCollator>
#include <QString>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

namespace pegu {

// The record keeps a name in a buffer of 32 bytes with its terminating zero,
// and the list's count in one byte.
inline constexpr int MaxNameBytes = 31;
inline constexpr int MaxPlayers = 255;

inline const QString DefaultPlayerName = QStringLiteral("Unbekannt");

// True when the player file can hold the name: every character has a byte in
// Windows-1252, there is no zero byte, and it fits the record's name buffer.
bool IsStorableName(const QString& name);

class TPlayer {
public:
    TPlayer() = default;  // level 0, "Unbekannt", empty puzzle, 0 points
    explicit TPlayer(const QString& name) : Name(name) {}

    // A player read from the next record of the stream.
    static std::unique_ptr<TPlayer> CreateFromStream(std::istream& in);

    std::int32_t Level = 0;
    QString Name = DefaultPlayerName;
    TPuzzle Puzzle;
    std::int32_t Points = 0;
    // Not stored: the record's level was damaged and dropped, so the next level made for
    // this player is of Level itself rather than the one after it.
    bool LevelDamaged = false;
    // Not stored: the record's solution did not replay and was dropped; a hint searches.
    bool SolutionDropped = false;

    // Throws EStreamReadError when the record ends early or its name is too long.
    void LoadFromStream(std::istream& in);
    // Throws EStreamWriteError, before writing anything, for a name the record cannot hold.
    void SaveToStream(std::ostream& out) const;
};

// Players under their names, compared ignoring letter case in the user's locale.
// A sorted list keeps that order and ignores a name it already holds; an unsorted
// one keeps the order given. The list owns its players.
class TPlayerList {
public:
    explicit TPlayerList(bool sorted = true);
    TPlayerList(const TPlayerList&) = delete;
    TPlayerList& operator=(const TPlayerList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TPlayer* Players(int i) const { return items_[i].Player.get(); }
    const QString& Names(int i) const { return items_[i].Name; }

    // Position of the name, ignoring case; -1 when absent.
    int IndexOf(const QString& name) const;
    TPlayer* Find(const QString& name) const;

    // Files the player under its name. In a sorted list a name already present is
    // ignored: the new player is freed and the one held is returned. A list that
    // holds MaxPlayers takes no more: the player is freed and nullptr returned.
    TPlayer* Add(std::unique_ptr<TPlayer> player);
    // Inserts at a place of the caller's choosing; unsorted lists only.
    TPlayer* Insert(int index, std::unique_ptr<TPlayer> player);
    // Takes the player out of the list and hands it to the caller.
    std::unique_ptr<TPlayer> Remove(int index);
    void Clear();
    bool IsFull() const { return Count() >= MaxPlayers; }

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    // The player section: current index, count, records. Adds the players read and
    // points currentPlayer at the one the index names (left alone when it names none).
    void LoadFromStream(std::istream& in, TPlayer*& currentPlayer);
    // Throws EStreamWriteError, before writing anything, when a count exceeds a byte.
    void SaveToStream(std::ostream& out, const TPlayer* currentPlayer) const;

    int Compare(const QString& a, const QString& b) const { return collator_.compare(a, b); }

private:
    struct Item {
        QString Name;
        std::unique_ptr<TPlayer> Player;
    };
    bool Search(const QString& name, int& index) const;

    std::vector<Item> items_;
    bool sorted_;
    QCollator collator_;
};

}  // namespace pegu
