// SPDX-License-Identifier: GPL-3.0-or-later
// A screen and store for the game flow that do nothing: flow tests override what they look at.
// Header only; needs pegu_flow.
#pragma once

#include "GameFlow.h"

namespace pegu::test {

class TQuietPresenter : public IGamePresenter, public IProgressStore {
public:
    int ShowInfoBox(const QString&, const QString&, DialogButtons) override { return IDOK; }
    void FreeInfoBox() override {}
    bool HasSoundDevice() override { return true; }
    void ClickSound() override {}
    void MoveSound() override {}
    void LevelSound() override {}
    void DrawMove(const TMove&) override {}
    void AnimateMove(const TMove&) override {}
    void Deselect() override {}
    void RefreshBoard() override {}
    void BeginDemonstration(const TBoard&) override {}
    void EndDemonstration(bool) override {}
    bool DemonstrationStopped() override { return false; }
    bool ShowPlayersDialog() override { return false; }
    void ShowScoresDialog() override {}
    void SetBusyCursor(bool) override {}
    void SetLabels(const QString&, const QString&, const QString&, const QString&) override {}
    void SetScoreInfo(const QString&) override {}
    void SaveProgress() override {}
};

}  // namespace pegu::test
