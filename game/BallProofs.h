// SPDX-License-Identifier: GPL-3.0-or-later
// Proofs that a position of balls can never be cleared to one ball, cheap enough to try before a
// search: the last ball's class, the squares the balls can reach, separated groups and balls
// that can never move. Every search tries them, through CheaplyDead.
#pragma once

#include "BallSet.h"

namespace pegu::ballset {

// Below this many balls a search is cheaper than the proofs.
inline constexpr int ProofMinBalls = 6;

// The squares of the level on which a single last ball can stand. The parities of the balls on
// the diagonal classes (row + col) mod 3 and (row - col) mod 3 never change: a jump covers each
// class of a family once, flipping all three counts of that family and keeping every pair sum's
// parity. The last ball must therefore stand on a square of the start's class.
inline TBallSet PossibleLastSquares(const TBallSet& balls, const TBallSet& level) {
    TBallSet classes[2][3];
    for (int bit = 0; bit < PlaySquares; ++bit) {
        const int row = bit / 11, col = bit % 11;
        classes[0][(row + col) % 3].Flip(bit);
        classes[1][(row - col + 33) % 3].Flip(bit);
    }
    const auto classOf = [&](const TBallSet& set) {
        int result = 0;
        for (int family = 0; family < 2; ++family) {
            const int n0 = (set & classes[family][0]).Count();
            const int n1 = (set & classes[family][1]).Count();
            const int n2 = (set & classes[family][2]).Count();
            result = result * 4 + ((n0 + n1) & 1) * 2 + ((n1 + n2) & 1);
        }
        return result;
    };
    const int startClass = classOf(balls);
    TBallSet last;
    for (int bit = 0; bit < PlaySquares; ++bit) {
        TBallSet single;
        single.Flip(bit);
        if (level.Has(bit) && classOf(single) == startClass)
            last.Flip(bit);
    }
    return last;
}

// Squares that may ever hold a ball: the balls, and every square a jump could reach from
// squares in the set, ignoring that jumps use balls up. The last ball must stand in it.
inline TBallSet Reach(const TBallSet& balls, const TBallSet& level) {
    TBallSet reach = balls;
    for (;;) {
        const TBallSet down = StepDown(reach & StepDown(reach));
        const TBallSet up = StepUp(reach & StepUp(reach));
        const TBallSet right = StepRight(reach & StepRight(reach));
        const TBallSet left = StepLeft(reach & StepLeft(reach));
        const TBallSet grown = reach | (level & (down | up | right | left));
        if (grown == reach)
            return reach;
        reach = grown;
    }
}

// Balls only ever jump along lines of the reachable squares, so balls in two parts of them that
// do not touch can never meet: true when some ball lies outside the part of the first one.
inline bool Separated(const TBallSet& balls, const TBallSet& reach) {
    TBallSet part;
    part.Flip(balls.First());
    for (;;) {
        const TBallSet grown = part | (Neighbours(part) & reach);
        if (grown == part)
            break;
        part = grown;
    }
    return !(balls & ~part).Empty();
}

// Balls that no jump can ever involve: no square beside them that a ball could reach with an
// empty square beyond, and no line through them with a reachable square on one side and a
// square of the level on the other. With two balls or more, such a ball is never removed, and
// neither can it be the last: the last jump of the others would have to involve it.
inline TBallSet Stranded(const TBallSet& balls, const TBallSet& level, const TBallSet& reach) {
    const TBallSet canMove =
        (StepUp(reach) & StepUp(StepUp(level))) | (StepDown(reach) & StepDown(StepDown(level))) |
        (StepLeft(reach) & StepLeft(StepLeft(level))) | (StepRight(reach) & StepRight(StepRight(level))) |
        (StepDown(reach) & StepUp(level)) | (StepUp(reach) & StepDown(level)) |
        (StepRight(reach) & StepLeft(level)) | (StepLeft(reach) & StepRight(level));
    return balls & ~canMove;
}

// The proofs every search tries first, cheap enough for each position: a ball that can never
// move, no square in reach for the last ball (one of `targets`, PossibleLastSquares), or balls in
// parts of the reach that never meet. Leaves the squares in reach in `reach`, and in `ends` the
// last squares no proof has ruled out (valid only when the position was not found dead by a
// stranded ball).
inline bool CheaplyDead(const TBallSet& balls, int count, const TBallSet& level, const TBallSet& targets,
                        TBallSet& reach, TBallSet& ends) {
    reach = Reach(balls, level);
    if (count >= 2 && !Stranded(balls, level, reach).Empty())
        return true;
    ends = reach & targets;
    return ends.Empty() || Separated(balls, reach);
}

inline bool CheaplyDead(const TBallSet& balls, int count, const TBallSet& level, const TBallSet& targets) {
    TBallSet reach, ends;
    return CheaplyDead(balls, count, level, targets, reach, ends);
}

}  // namespace pegu::ballset
