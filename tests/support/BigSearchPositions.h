// SPDX-License-Identifier: GPL-3.0-or-later
// Positions on which one part of the search for big positions makes the difference, as position
// texts. The tests check that the search answers them within a budget; bench_big_solver reports
// the moves it takes with that part and without it.
#pragma once

namespace pegu::test {

// Along stored solutions of generated levels (26, 33 and 35 balls): the depth-first rounds alone
// find nothing within millions of moves; beams do.
inline constexpr const char* BeamPositions[] = {
    "...oo......\n...oooo....\n.o65oo.....\n.6oo5o.....\n.o4o356ooo.\n"
    "o6o64o..o..\no33oooo.4..\n.o4o62oo6..\n.4o5o53oo..\no6535o..o..\n.oooo...o..\n",
    ".o....o.o..\n.6...o3.2..\n.23ooo5462o\n.o..524oo..\n.3.o4o323..\n"
    ".o62ooo.o..\n..o6455....\n..6.4oo....\n..o45o53o..\no65oo66o...\n..o..o.....\n",
    ".o.........\n.4.o.2.o...\n.6.5.4.5o..\n.oo52oo45o.\n.63ooooo4..\n"
    ".o3o4o2.o..\no4o544o43..\noo.o4o643o.\n65o56o54o..\n5o...o25o..\no......o...\n",
};

// The start of a generated 35-ball level that beams keeping at most four children of each
// position solve sooner than plain beams.
inline constexpr const char* NarrowBeamStart =
    ".o....o....\n.64o32o33o.\n.35o343o56.\n.oo.o6o.54o\no22.5o5o4o.\n"
    "o66...4o35o\n.o.o4o66o6.\n......oo.2.\n......o24o.\n.......33o.\n"
    ".........o.\n";

// 33 balls along a stored solution: beams that went on by their scores to the last ball ran
// every kept position into a dead end; searched depth first from 12 balls on, it is solved.
inline constexpr const char* BeamEndgamePosition =
    ".5.........\no3433o5....\n.oo...o....\n.o65o.5....\n.o63o.3..o.\n"
    ".o6o2o6oo2.\n.4o363o666o\n.4o52o526o.\no3o42.5o...\n.o.oo.o....\n"
    "...........\n";

// 31 balls along a stored solution: solved sooner with two thirds of the moves on beams than
// with half.
inline constexpr const char* MostlyBeamsPosition =
    "..o.o...oo.\no32o56oo32o\n.o536o5oo2o\n..2oo2o.4o.\n.o5o5o446o.\n"
    "..o52.o.4..\n..oo5o5oo..\n..5.ooo....\n..2..63o32o\n..o..2.....\n"
    ".....o.....\n";

}  // namespace pegu::test
