// SPDX-License-Identifier: GPL-3.0-or-later
// The player file as the running game keeps it.
#include "ProgressStore.h"

namespace pegu {

TPlayerProgress::TPlayerProgress(TGameState& state, TPlayerFilePlace place, TTell tell)
    : state_(state), store_(std::move(place)), tell_(std::move(tell)) {}

void TPlayerProgress::Load() {
    const TStoreLoad result = store_.Load(state_);
    if (!result.Warning.isEmpty())
        tell_(result.Warning, true);
    if (!result.Error.isEmpty())
        tell_(result.Error, false);
}

void TPlayerProgress::SaveProgress() {
    // After the end nothing more is written: the end's save is the last word.
    if (!closed_)
        Save(TSaveMoment::DuringPlay);
}

void TPlayerProgress::SaveAtEnd() { Save(TSaveMoment::AtEnd); }

void TPlayerProgress::Close() {
    if (closed_)
        return;
    closed_ = true;
    Save(TSaveMoment::AtEnd);
}

void TPlayerProgress::Save(TSaveMoment moment) {
    const TStoreSave result = store_.Save(state_, moment);
    if (moment == TSaveMoment::AtEnd)
        endSaveFailed_ = !result.Saved;
    if (!result.Notice.isEmpty())
        tell_(result.Notice, true);
}

}  // namespace pegu
