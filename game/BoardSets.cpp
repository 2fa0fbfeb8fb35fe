// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardSets.h"

namespace pegu::ballset {

namespace {

// Turns a board into bit sets for the searches and a search's jumps back into board moves. Both
// sets come from one scan that tests the board index of each play square and flips its bit once.
template <class TTest>
TBallSet SquaresWhere(TTest test) {
    TBallSet set;
    for (int bit = 0; bit < PlaySquares; ++bit)
        if (test(IndexOfBit(bit)))
            set.Flip(bit);
    return set;
}

}  // namespace

TBallSet BallsOf(const TBoard& board) {
    return SquaresWhere([&](TSquareIndex index) { return board.HasBall(index); });
}

TBallSet LevelOf(const TBoard& board) {
    return SquaresWhere([&](TSquareIndex index) { return board.InLevel(index); });
}

TMoveArray PlayPath(TBoard& board, const TSearchPath& path) {
    TMoveArray moves;
    moves.Reserve(static_cast<std::size_t>(path.Length));
    for (int i = 0; i < path.Length; ++i) {
        const TSquareIndex from = IndexOfBit(path.From[i]);
        const int d = TBoard::Directions[path.Dir[i]];
        const TMove move{board.Squares()[from], board.Squares()[static_cast<TSquareIndex>(from + d)],
                         board.Squares()[static_cast<TSquareIndex>(from + 2 * d)]};
        moves.Append(move);
        // Played at once, since a later jump may start where this ball lands. The caller's board
        // ends at the path's last position.
        board.MakeMove(move);
    }
    return moves;
}

}  // namespace pegu::ballset
