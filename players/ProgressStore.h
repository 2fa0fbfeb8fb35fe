// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps the players' progress: what the game flow asks of it, and the player file
// behind it, with what the player is told about it.
#pragma once

#include "PlayerStore.h"

#include <QString>

#include <functional>

namespace pegu {

// What the game flow asks of the place its progress goes; the screen has no part in it.
class IProgressStore {
public:
    virtual ~IProgressStore() = default;

    // Writes the player file so that a finished level survives a crash.
    virtual void SaveProgress() = 0;
};

// The player file as the running game keeps it: read at the start, saved after every level and
// once at the end (nothing after that), and every notice of the store handed to whoever tells
// the player.
class TPlayerProgress : public IProgressStore {
public:
    // How a notice reaches the player; `warning` for a notice during play (a box beside the
    // game), false for the load error of the start.
    using TTell = std::function<void(const QString& message, bool warning)>;

    TPlayerProgress(TGameState& state, TPlayerFilePlace place, TTell tell);

    // Empties the state and reads the file into it, telling what there is to tell.
    void Load();
    void SaveProgress() override;
    // A save as at the end (a failure is always told), when the session ends; the game may go on.
    void SaveAtEnd();
    // The save at the end, once; later saves do nothing. Ask EndSaveFailed afterwards.
    void Close();
    // The save at the end failed: the program ends with a status that says so.
    bool EndSaveFailed() const { return endSaveFailed_; }
    bool Closed() const { return closed_; }
    const TPlayerStore& Store() const { return store_; }

private:
    void Save(TSaveMoment moment);

    TGameState& state_;
    TPlayerStore store_;
    TTell tell_;
    bool closed_ = false;
    bool endSaveFailed_ = false;
};

}  // namespace pegu
