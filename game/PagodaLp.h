// SPDX-License-Identifier: GPL-3.0-or-later
// Pagoda weights found for one position by a small linear program: weights on the squares that
// no jump can increase, with the balls worth less than every square the last ball could stand on.
// Such weights prove the position dead, and every position whose balls stay on the same squares.
#pragma once

#include "BallSet.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pegu::ballset {

using TPagoda = std::array<std::int64_t, PlaySquares>;

// Weights w on the squares of `squares` with w(c) <= w(a) + w(b) for every jump from a over b
// to c whose three squares lie in `squares`, checked in exact integer arithmetic.
bool IsPagoda(const TPagoda& weight, const TBallSet& squares);

class TPagodaLp {
public:
    // Looks for weights on `squares` (which must hold the balls and every square they can ever
    // reach) under which the balls are worth less than each square of `ends`. True with the
    // weights when found and verified in integers; false when there are none or the floating-point
    // search could not settle it (never a wrong proof). The largest weight is about 2^scaleBits.
    bool Find(const TBallSet& balls, const TBallSet& squares, const TBallSet& ends, TPagoda& weight,
              int scaleBits = 40);

    std::uint64_t Pivots = 0;  // simplex steps made in all calls, for tuning
    // Simplex steps one call may take before it gives up (and claims nothing); 0 for 30 per
    // square plus 500, far more than any position of the benchmarks needed.
    int StepLimit = 0;

private:
    std::vector<double> table_;
    std::vector<int> basis_;
};

}  // namespace pegu::ballset
