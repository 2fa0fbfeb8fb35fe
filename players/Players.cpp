// SPDX-License-Identifier: GPL-3.0-or-later
// Players and the name-sorted list that owns them, with their records in the player file.
#include "Players.h"

#include "Cp1252.h"
#include "RecordIo.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

namespace pegu {

using namespace recordio;

bool IsStorableName(const QString& name) {
    bool ok = false;
    const QByteArray bytes = EncodeCp1252(name, &ok);
    return ok && bytes.size() <= MaxNameBytes && !bytes.contains('\0');
}

namespace {

QByteArray StoredName(const QString& name) {
    if (!IsStorableName(name))
        throw EStreamWriteError(
            QCoreApplication::translate("pegu::TPlayerList", "Der Name \"%1\" lässt sich in der Spielerdatei nicht speichern.")
                .arg(name)
                .toStdString());
    return EncodeCp1252(name);
}

}  // namespace

// ---- TPlayer ---------------------------------------------------------------

std::unique_ptr<TPlayer> TPlayer::CreateFromStream(std::istream& in) {
    auto player = std::make_unique<TPlayer>();
    player->LoadFromStream(in);
    return player;
}

void TPlayer::LoadFromStream(std::istream& in) {
    const std::uint8_t length = ReadByte(in);
    if (length > MaxNameBytes)
        throw EStreamReadError("Player name of " + std::to_string(length) +
                               " bytes; a record holds at most " + std::to_string(MaxNameBytes));
    char buffer[MaxNameBytes + 1] = {};
    ReadBytes(in, buffer, length);
    Name = DecodeCp1252(QByteArray(buffer));  // up to the first zero byte
    Level = static_cast<std::int32_t>(ReadLE(in, 2));
    Points = static_cast<std::int32_t>(ReadLE(in, 4));
    Puzzle.LoadFromStream(in);
    if (!Puzzle.HasSoundSquares()) {
        // A damaged level: the player keeps name, level and points and is given a new level
        // of that number when play starts, as a new player is.
        Puzzle.Clear();
        LevelDamaged = true;
    } else if (!SolutionReplays(Puzzle)) {
        // The level stays playable; only its damaged solution goes, and a hint searches.
        Puzzle.Moves = TMoveArray();
        SolutionDropped = true;
    }
}

void TPlayer::SaveToStream(std::ostream& out) const {
    const QByteArray name = StoredName(Name);
    std::ostringstream record(std::ios::binary);
    WriteByte(record, static_cast<std::uint8_t>(name.size()));
    record.write(name.constData(), name.size());
    WriteLE(record, static_cast<std::uint32_t>(Level), 2);
    WriteLE(record, static_cast<std::uint32_t>(Points), 4);
    Puzzle.SaveToStream(record);
    out << record.str();
}

// ---- TPlayerList -----------------------------------------------------------

namespace {

// The user's order of names (LC_COLLATE before LANG). Where the system names no locale (C or
// POSIX), the German order of the program's own language: umlauts and accents then sort beside
// their letters instead of after 'z'.
QLocale NameCollationLocale() {
    const QLocale user = QLocale().collation();
    return user.language() == QLocale::C ? QLocale(QLocale::German, QLocale::Germany) : user;
}

}  // namespace

TPlayerList::TPlayerList(bool sorted) : sorted_(sorted), collator_(NameCollationLocale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool TPlayerList::Search(const QString& name, int& index) const {
    if (!sorted_) {
        for (int i = 0; i < Count(); ++i)
            if (Compare(items_[i].Name, name) == 0) {
                index = i;
                return true;
            }
        index = Count();
        return false;
    }
    // First position whose name is not below the given one.
    int lo = 0;
    int hi = Count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (Compare(items_[mid].Name, name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = lo;
    return lo < Count() && Compare(items_[lo].Name, name) == 0;
}

int TPlayerList::IndexOf(const QString& name) const {
    int index = -1;
    return Search(name, index) ? index : -1;
}

TPlayer* TPlayerList::Find(const QString& name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : Players(i);
}

TPlayer* TPlayerList::Add(std::unique_ptr<TPlayer> player) {
    int index = Count();
    if (sorted_ && Search(player->Name, index))
        return Players(index);
    if (IsFull())
        return nullptr;
    QString name = player->Name;
    items_.insert(items_.begin() + index, Item{std::move(name), std::move(player)});
    return Players(index);
}

TPlayer* TPlayerList::Insert(int index, std::unique_ptr<TPlayer> player) {
    if (sorted_)
        throw std::logic_error("Insert into a sorted player list");
    QString name = player->Name;
    items_.insert(items_.begin() + index, Item{std::move(name), std::move(player)});
    return Players(index);
}

std::unique_ptr<TPlayer> TPlayerList::Remove(int index) {
    std::unique_ptr<TPlayer> player = std::move(items_[index].Player);
    items_.erase(items_.begin() + index);
    return player;
}

void TPlayerList::Clear() { items_.clear(); }

void TPlayerList::SetSorted(bool sorted) {
    if (sorted && !sorted_)
        std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
            return Compare(a.Name, b.Name) < 0;
        });
    sorted_ = sorted;
}

void TPlayerList::LoadFromStream(std::istream& in, TPlayer*& currentPlayer) {
    const std::uint8_t current = ReadByte(in);
    const std::uint8_t count = ReadByte(in);
    for (int i = 0; i < count; ++i) {
        // A second record under a name already held is dropped; if it was the
        // current one, the player kept under that name becomes current.
        TPlayer* held = Add(TPlayer::CreateFromStream(in));
        if (i == current && held)
            currentPlayer = held;
    }
}

void TPlayerList::SaveToStream(std::ostream& out, const TPlayer* currentPlayer) const {
    if (Count() > MaxPlayers)
        throw EStreamWriteError(
            QCoreApplication::translate("pegu::TPlayerList", "Die Spielerdatei fasst höchstens %1 Spieler.").arg(MaxPlayers).toStdString());
    const int current = currentPlayer ? IndexOf(currentPlayer->Name) : -1;
    WriteByte(out, current < 0 ? 255 : static_cast<std::uint8_t>(current));
    WriteByte(out, static_cast<std::uint8_t>(Count()));
    for (const Item& item : items_)
        item.Player->SaveToStream(out);
}

}  // namespace pegu
