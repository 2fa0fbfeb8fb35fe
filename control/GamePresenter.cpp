// SPDX-License-Identifier: GPL-3.0-or-later
// What the game flow asks of the screen, done by the main window's parts.
#include "GamePresenter.h"

#include "BoardView.h"
#include "Curtain.h"
#include "Demonstration.h"
#include "InfoBox.h"
#include "Services.h"
#include "TextFit.h"

#include <QLabel>

namespace pegu {

void TGamePresenter::Tell(const QString& title, const QString& text) { InfoBoxTell(title, text); }

bool TGamePresenter::Confirm(const QString& title, const QString& text) { return InfoBoxConfirm(title, text); }

bool TGamePresenter::HasSoundDevice() { return pegu::HasSoundDevice(); }
void TGamePresenter::ClickSound() { pegu::ClickSound(); }
void TGamePresenter::MoveSound() { pegu::MoveSound(); }
void TGamePresenter::LevelSound() { pegu::LevelSound(); }

void TGamePresenter::DrawMove(const TMove& move) { screen_.View->DrawMove(move); }
void TGamePresenter::Deselect() { screen_.View->Deselect(); }

void TGamePresenter::RefreshBoard() {
    if (closed_)
        return;
    // Every new position is drawn behind the curtain.
    TBoardView* view = screen_.View;
    screen_.Curtain->Close([view] { view->Redraw(); });
    screen_.Curtain->Open();
}

void TGamePresenter::BeginDemonstration(const TBoard& shown) { screen_.Demonstration->Begin(shown); }

void TGamePresenter::AnimateMove(const TMove& move, std::function<void()> shown) {
    screen_.Demonstration->Animate(move, std::move(shown));
}

void TGamePresenter::EndDemonstration(bool stopped) { screen_.Demonstration->End(stopped, closed_); }

bool TGamePresenter::ShowPlayersDialog() { return screen_.PlayersDialog(); }
void TGamePresenter::ShowScoresDialog() { screen_.ScoresDialog(); }

void TGamePresenter::SetBusyCursor(bool busy) { pegu::SetBusyCursor(busy); }

void TGamePresenter::SetLabels(const QString& level, const QString& name, const QString& points,
                               const QString& balls) {
    // The labels are wider than the column shows of them: each text is fitted to what is seen.
    SetFittedText(screen_.LevelLabel, level);
    SetFittedText(screen_.NameLabel, name);
    SetFittedText(screen_.PointsLabel, points);
    SetFittedText(screen_.BallsLabel, balls);
}

void TGamePresenter::SetScoreInfo(const QString& text) {
    // The lines are laid out with blanks; where the font runs wider than the one they were
    // made for, it is narrowed rather than wrapped, so the columns stay together. A pixel is
    // kept free for the label's shadow.
    QLabel* label = screen_.ScoreInfoLabel;
    const TFittedText fitted = FitText(label->parentWidget()->font(), text, ScoreInfoWidth - 1);
    label->setFont(fitted.Font);
    label->setText(fitted.Text);
    label->resize(ScoreInfoWidth,
                  QFontMetrics(fitted.Font).lineSpacing() * static_cast<int>(fitted.Text.count(QLatin1Char('\n')) + 1) + 2);
}

}  // namespace pegu
