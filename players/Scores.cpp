// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the five best results, best first, one entry per name.
#include "Scores.h"

#include "RecordIo.h"

#include <QCoreApplication>

namespace pegu {

using namespace recordio;

void THighScores::AddEntry(const TPlayer& player) {
    // Qualifying comes first: a full table ignores a result that does not beat its
    // last entry, even when the same name holds an older entry.
    const bool qualifies =
        Count() < Capacity || (Count() > 0 && player.Points > Points(Count() - 1));
    if (!qualifies)
        return;

    const int own = Entries.IndexOf(player.Name);
    if (own >= 0) {
        if (player.Points <= Points(own))
            return;
        Entries.Remove(own);
    }

    int place = 0;
    while (place < Count() && Points(place) >= player.Points)
        ++place;

    auto entry = std::make_unique<TPlayer>(player.Name);
    entry->Level = player.Level;
    entry->Points = player.Points;
    Entries.Insert(place, std::move(entry));

    if (Count() > Capacity)
        Entries.Remove(Count() - 1);
}

void THighScores::LoadFromStream(std::istream& in) {
    const std::uint8_t count = ReadByte(in);
    for (int i = 0; i < count; ++i)
        Entries.Add(TPlayer::CreateFromStream(in));
}

void THighScores::SaveToStream(std::ostream& out) const {
    if (Count() > MaxPlayers)
        throw EStreamWriteError(
            QCoreApplication::translate("pegu::THighScores", "Die Spielerdatei fasst höchstens %1 Einträge der Bestenliste.")
                .arg(MaxPlayers)
                .toStdString());
    WriteByte(out, static_cast<std::uint8_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        Entries.Players(i)->SaveToStream(out);
}

}  // namespace pegu
