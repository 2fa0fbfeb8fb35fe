// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in a widget test: its player file in a folder of its own, levels of fixed
// seeds, load and save errors recorded instead of shown, and the board clicked as a player would.
// Header only; needs pegu_control.
#pragma once

#include "BoardView.h"
#include "MainWindow.h"
#include "Players.h"
#include "RunUntil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace pegu::test {

struct TMainWindowFixture {
    QTemporaryDir Dir;
    QStringList Errors;
    std::unique_ptr<TMainWindow> Form;

    // The levels of a new player come from seeds 1, 2, ...
    static constexpr std::uint32_t FirstSeed = 1;

    QString FilePath() const { return Dir.filePath(QStringLiteral("pegu.HSC")); }

    // The window on this folder's player file, unless the options name another.
    TMainWindow& Create(TMainWindowOptions options = {}) {
        if (options.PlayerFile.isEmpty())
            options.PlayerFile = FilePath();
        if (!options.Seeds)
            options.Seeds = [seed = FirstSeed]() mutable { return seed++; };
        if (!options.ShowError)
            options.ShowError = [this](const QString& message) { Errors << message; };
        Form = std::make_unique<TMainWindow>(std::move(options));
        return *Form;
    }
    TPlayer& Player() const { return *Form->State().CurrentPlayer; }

    // Runs the event loop until the window stands still: no hint plays, the curtain is at rest.
    bool Settle() const {
        return RunUntil([this] { return !Form->Flow().Busy && !Form->Changing(); }, "the window at rest");
    }

    // The longest texts the labels can be given: a name of 20 wide letters and the extremes of
    // the numbers.
    void ShowLongestValues() {
        TPlayer& p = Player();
        p.Name = QString(20, QLatin1Char('W'));
        p.Level = 2147483647;
        p.Points = -2147483647 - 1;
        Form->Flow().SetScoreValues();
        Form->Flow().UpdateLabels();
    }
};

// A real click on a square of the board, through the window's event handling.
inline void ClickSquare(TBoardView* view, const TSquare& square) {
    const int cell = view->CellSize();
    const QPointF at(view->Origin().x() + (square.Col - 1) * cell + cell / 2,
                     view->Origin().y() + (square.Row - 1) * cell + cell / 2);
    const QPointF global = view->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

inline void ClickMove(TBoardView* view, const TMove& move) {
    ClickSquare(view, move.From);
    ClickSquare(view, move.To);
}

}  // namespace pegu::test
