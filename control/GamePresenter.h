// SPDX-License-Identifier: GPL-3.0-or-later
// What the game flow asks of the screen, done by the main window's parts: labels, boxes, sounds,
// the board view, the curtain and the hint's demonstration.
#pragma once

#include "GameFlow.h"

#include <functional>

class QLabel;
class QWidget;

namespace pegu {

class TBoardView;
class TCurtain;
class TDemonstration;

// The parts of the main window that show the game.
struct TGameScreen {
    QWidget* Window = nullptr;  // the parent of the dialogs
    TBoardView* View = nullptr;
    TCurtain* Curtain = nullptr;
    TDemonstration* Demonstration = nullptr;
    QLabel* LevelLabel = nullptr;
    QLabel* NameLabel = nullptr;
    QLabel* PointsLabel = nullptr;
    QLabel* BallsLabel = nullptr;
    QLabel* ScoreInfoLabel = nullptr;
    // The player and high-score dialogs.
    std::function<bool()> PlayersDialog;
    std::function<void()> ScoresDialog;
};

class TGamePresenter : public IGamePresenter {
public:
    explicit TGamePresenter(TGameScreen screen) : screen_(std::move(screen)) {}

    // The window has closed: nothing more is shown.
    void WindowClosed() { closed_ = true; }

    void Tell(const QString& title, const QString& text) override;
    bool Confirm(const QString& title, const QString& text) override;
    bool HasSoundDevice() override;
    void ClickSound() override;
    void MoveSound() override;
    void LevelSound() override;
    void DrawMove(const TMove& move) override;
    void Deselect() override;
    void RefreshBoard() override;
    void BeginDemonstration(const TBoard& shown) override;
    void AnimateMove(const TMove& move, std::function<void()> shown) override;
    void EndDemonstration(bool stopped) override;
    bool ShowPlayersDialog() override;
    void ShowScoresDialog() override;
    void SetBusyCursor(bool busy) override;
    void SetLabels(const QString& level, const QString& name, const QString& points,
                   const QString& balls) override;
    void SetScoreInfo(const QString& text) override;

    // The score values' label is this wide; its lines are narrowed rather than wrapped.
    static constexpr int ScoreInfoWidth = 95;

private:
    TGameScreen screen_;
    bool closed_ = false;
};

}  // namespace pegu
