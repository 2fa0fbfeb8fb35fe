// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the board, the labels and commands beside it, the curtain, the title bar and
// its scrolling title; it wires the player's input to the game flow and answers it by the
// game's state (a hint playing, the curtain moving).
#pragma once

#include "GameFlow.h"
#include "GameState.h"
#include "ProgressStore.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;

namespace pegu {

class TBoardView;
class TCurtain;
class TDemonstration;
class TGamePresenter;
class TTitleBar;

struct TMainWindowOptions {
    // Where the player file lives; empty means the usual place of the installed program.
    QString PlayerFile;
    // Shows the player file's notices: the load error of start-up ("Fehler beim Laden... Bitte
    // prüfen!"), repairs, failed saves and conflicts; a box when not set.
    std::function<void(const QString&)> ShowError;
    // The player and high-score dialogs; the game's own when not set.
    std::function<bool()> PlayersDialog;
    std::function<void()> ScoresDialog;
    // The about window; the game's own when not set.
    std::function<void()> AboutWindow;
    // The seeds of new levels; the clock when not set.
    TSeedSource Seeds;
    // How long the window's waits last (a hint's moves, the curtain's pauses, the wait after
    // activation), in percent of their time; tests shorten them.
    int WaitPercent = 100;
};

class TMainWindow : public QWidget {
    Q_OBJECT

public:
    explicit TMainWindow(TMainWindowOptions options = {});
    ~TMainWindow() override;

    // Saves at the system's request and closes for good: nobody is asked, and nothing is
    // saved after it, whatever an open box then returns.
    void EndOnRequest();
    // Saves when the session ends; a failure goes to standard error instead of a box that
    // would wait for a click.
    void SaveAtSessionEnd();
    // The save at the end failed: the program ends with a status that says so.
    bool EndSaveFailed() const { return progress_->EndSaveFailed(); }

    // What tests and the program's shell look at; the controls themselves are found by their
    // object names (PlayerButton ... ExitButton, View, Curtain, ...).
    TGameState& State() { return state_; }
    const TBoard& Board() const { return *board_; }
    TGameFlow& Flow() { return *flow_; }
    // The curtain is down and at rest.
    bool CurtainClosed() const;
    // The curtain moves, or is asked to: commands and board clicks are ignored meanwhile.
    bool Changing() const;
    const QString& TitleText() const { return titleText_; }
    const QString& UpdateCategory() const { return updateCategory_; }
    // Replaces the caption and starts its scroll text anew.
    void SetTitleText(const QString& text);

    // The curtain down over the board, or up, once it has done what was asked before.
    void CloseCurtain();
    void OpenCurtain();
    void ShowHelp();
    // One tick of the title timer: scrolls the title and keeps the window on the desktop.
    void ScrollTitle();

    // The text of the window's rules box, and the line below it that names the keys.
    static const QString HelpTitle;
    static const QString HelpText;
    static QString KeyHelpText();
    // Backspace and Ctrl+Z: the player's last move back, for the price of a reset.
    void TakeBack();
    // M: every sound off, or on again; kept in the desktop's settings.
    void SwitchSound();

    // The outer height decides how far the curtain comes down.
    int CurtainClosedHeight() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // When a command button acts: only with the curtain at rest, or at any time.
    enum class TWhen { AtRest, Always };

    void BuildControls();
    void ArrangeControls();
    void ConnectCommands();
    void Command(QPushButton* button, std::function<void()> command, TWhen when = TWhen::AtRest);
    void ShowAbout();
    // Covers the board for a box of the window's own; a hint under way waits until it is gone.
    void CoverFor(const std::function<void()>& box);
    // The player file's notices.
    void Tell(const QString& message, bool warning);
    // Ends the game once: a hint stops, nothing moves any more, the player file is saved.
    void Finish();
    int Scaled(int milliseconds) const;

    // Controls, named after their role (also their object names).
    QWidget* Client;  // the client area below the title bar
    TTitleBar* TitleBar;
    QFrame* BoardFrame;
    QFrame* LeftStrip;
    QFrame* RightStrip;
    TCurtain* Curtain;
    QLabel* TitleImage;
    QFrame* CommandPanel;
    QLabel* PlayerNameLbl;
    QLabel* LevelLbl;
    QLabel* ScoreLbl;
    QLabel* BallsLeftLbl;
    QLabel* ScoreInfoLbl;
    QPushButton* PlayerButton;
    QPushButton* RestartButton;
    QPushButton* ScoresButton;
    QPushButton* ResetButton;
    QPushButton* HintButton;
    QPushButton* SkipButton;
    QPushButton* ExitButton;
    QTimer* TitleTimer;
    TBoardView* View;

    TMainWindowOptions options_;
    TGameState state_;
    std::unique_ptr<TPlayerProgress> progress_;
    std::unique_ptr<TBoard> board_;
    TDemonstration* demonstration_ = nullptr;
    std::unique_ptr<TGamePresenter> presenter_;
    std::unique_ptr<TGameFlow> flow_;
    QString titleText_;
    QString scrollTitle_;
    QString updateCategory_;
    // The wait after the window becomes active, before the curtain goes up.
    QTimer activation_;
    // The click that stopped a hint does nothing else, its release and a double click included.
    QElapsedTimer stoppedByClick_;
    bool eatRelease_ = false;
    // Saves at the system's request ask nobody.
    bool quiet_ = false;
    bool closed_ = false;
};

}  // namespace pegu
