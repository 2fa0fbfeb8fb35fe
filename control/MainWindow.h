// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: board, labels, commands, the curtain and the scrolling title.
#pragma once

#include "GameFlow.h"
#include "GameState.h"
#include "PlayerStore.h"

#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;

namespace pegu {

class TBoardView;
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

class TMainWindow : public QWidget, public IGamePresenter, public IProgressStore {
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
    bool EndSaveFailed() const { return endSaveFailed_; }

    // What tests and the program's shell look at; the controls themselves are found by their
    // object names (PlayerButton ... ExitButton, View, Curtain, ...).
    TGameState& State() { return state_; }
    const TBoard& Board() const { return *board_; }
    TGameFlow& Flow() { return *flow_; }
    bool CurtainClosed() const { return curtainClosed_; }
    const QString& TitleText() const { return titleText_; }
    const QString& UpdateCategory() const { return updateCategory_; }
    // Replaces the caption and starts its scroll text anew.
    void SetTitleText(const QString& text);

    void CloseCurtain();
    void OpenCurtain();
    void ShowHelp();
    // One tick of the head timer: scrolls the title and keeps the window on the desktop.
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
    // A command runs or the curtain moves: commands and board clicks are ignored meanwhile.
    bool Changing() const { return changing_ > 0; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the game flow asks of the window and its store; only the flow calls them.
    // IGamePresenter
    int ShowInfoBox(const QString& title, const QString& text, DialogButtons buttons) override;
    void FreeInfoBox() override;
    bool HasSoundDevice() override;
    void ClickSound() override;
    void MoveSound() override;
    void LevelSound() override;
    void DrawMove(const TMove& move) override;
    void AnimateMove(const TMove& move) override;
    void Deselect() override;
    void RefreshBoard() override;
    void BeginDemonstration(const TBoard& shown) override;
    void EndDemonstration(bool stopped) override;
    bool DemonstrationStopped() override;
    bool ShowPlayersDialog() override;
    void ShowScoresDialog() override;
    void SetBusyCursor(bool busy) override;
    void SetLabels(const QString& level, const QString& name, const QString& points,
                   const QString& balls) override;
    void SetScoreInfo(const QString& text) override;

    // IProgressStore
    void SaveProgress() override;

    void ArrangeControls();
    void ExitProgram();
    void LoadPlayerFile();
    // Writes the player file and tells what the store has to say.
    void SavePlayerFile(TSaveMoment moment);
    void Tell(const QString& message, bool warning);

    // Controls, named as the window has always named them (also their object names).
    QWidget* Client;  // the client area below the title bar
    TTitleBar* TitleBar;
    QFrame* BoardFrame;
    QFrame* LeftStrip;
    QFrame* RightStrip;
    QWidget* Curtain;  // the curtain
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

    TGameState state_;
    std::unique_ptr<TBoard> board_;
    std::unique_ptr<TGameFlow> flow_;
    bool curtainClosed_ = false;
    QString titleText_;
    QString scrollTitle_;
    QString updateCategory_;
    std::unique_ptr<TPlayerStore> store_;
    // Saves at the system's request ask nobody.
    bool quietSaveErrors_ = false;
    bool endSaveFailed_ = false;

    void FormCreate();
    void FormActivate();
    void FormKeyDown(QKeyEvent* event);
    void StepCurtain(int target, int step);
    // Runs a game command unless the window is already changing the game or the curtain.
    void RunCommand(const std::function<void()>& command);
    // A command button: during a hint's demonstration its click stops the demonstration and
    // nothing else; otherwise it runs its command.
    void ConnectCommand(QPushButton* button, std::function<void()> command, bool whileChanging = false);
    // Asks the hint under way to stop; true when one was under way.
    bool StopDemonstration();
    // Waits, handling events, until the time is up, the window closes or the hint is stopped.
    void WaitUnlessClosed(quint32 milliseconds);
    // The same for a time scaled by WaitPercent; a wait that scales to nothing still handles
    // the events pending.
    void Pause(quint32 milliseconds);

    TMainWindowOptions options_;
    bool closed_ = false;
    int changing_ = 0;
    bool demonstrating_ = false;
    bool stopRequested_ = false;
    QElapsedTimer demonstrationClock_;
};

}  // namespace pegu
