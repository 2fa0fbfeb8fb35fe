// SPDX-License-Identifier: GPL-3.0-or-later
// The position can end on a square f only if its balls are a sum of jumps (each taking a, b and
// giving c) plus one ball on f. Dropping that the jumps come in whole numbers and in a playable
// order leaves a linear program: y >= 0 per jump, l >= 0 per possible last square, with
//     sum of jumps y_j (a_j + b_j - c_j) + sum of l_f f = balls,   sum of l_f = 1.
// When a simplex finds no such y and l, its multipliers are the weights asked for (Farkas). The
// simplex works in doubles; the weights are rounded to integers, lifted so rounding cannot break a
// jump's inequality, and checked exactly, so only a verified certificate proves anything.
#include "PagodaLp.h"

#include <algorithm>
#include <cmath>

namespace pegu::ballset {

namespace {

struct TJump {
    int A, B, C;
};

// Jumps whose three squares all lie in the set, both ways along each line.
int JumpsIn(const TBallSet& squares, TJump* out) {
    const TJumpTable table(squares);
    int n = 0;
    for (int x = 0; x < PlaySquares; ++x) {
        if (!squares.Has(x))
            continue;
        for (int d = 0; d < 4; ++d)
            if (table.To[x][d] >= 0)
                out[n++] = {x, table.Over[x][d], table.To[x][d]};
    }
    return n;
}

}  // namespace

bool IsPagoda(const TPagoda& weight, const TBallSet& squares) {
    TJump jumps[4 * PlaySquares];
    const int n = JumpsIn(squares, jumps);
    for (int j = 0; j < n; ++j)
        if (weight[jumps[j].C] > weight[jumps[j].A] + weight[jumps[j].B])
            return false;
    return true;
}

bool TPagodaLp::Find(const TBallSet& balls, const TBallSet& squares, const TBallSet& ends, TPagoda& weight,
                     int scaleBits) {
    const TBallSet lastSquares = ends & squares;
    if (!(balls & ~squares).Empty() || lastSquares.Empty())
        return false;
    int rowOf[PlaySquares];
    int squareOfRow[PlaySquares];
    int m = 0;
    for (int x = 0; x < PlaySquares; ++x) {
        rowOf[x] = -1;
        if (squares.Has(x)) {
            squareOfRow[m] = x;
            rowOf[x] = m++;
        }
    }
    const int sumRow = m++;
    TJump jumps[4 * PlaySquares];
    const int nJumps = JumpsIn(squares, jumps);
    int lastOf[PlaySquares];
    int nLast = 0;
    for (int x = 0; x < PlaySquares; ++x)
        if (lastSquares.Has(x))
            lastOf[nLast++] = x;
    // Columns: jumps, last squares, then one artificial per row; the right-hand side last.
    const int firstArtificial = nJumps + nLast;
    const int width = firstArtificial + m + 1;
    const int rhs = width - 1;
    table_.assign(static_cast<std::size_t>(m + 1) * static_cast<std::size_t>(width), 0.0);
    const auto at = [&](int row, int col) -> double& {
        return table_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)];
    };
    for (int j = 0; j < nJumps; ++j) {
        at(rowOf[jumps[j].A], j) += 1;
        at(rowOf[jumps[j].B], j) += 1;
        at(rowOf[jumps[j].C], j) -= 1;
    }
    for (int k = 0; k < nLast; ++k) {
        at(rowOf[lastOf[k]], nJumps + k) = 1;
        at(sumRow, nJumps + k) = 1;
    }
    basis_.assign(static_cast<std::size_t>(m), 0);
    for (int i = 0; i < m; ++i) {
        at(i, firstArtificial + i) = 1;
        basis_[static_cast<std::size_t>(i)] = firstArtificial + i;
    }
    for (int x = 0; x < PlaySquares; ++x)
        if (balls.Has(x))
            at(rowOf[x], rhs) = 1;
    at(sumRow, rhs) = 1;
    // The last row holds the reduced costs of the sum of artificials, and minus its value.
    const int z = m;
    for (int col = 0; col < width; ++col) {
        if (col >= firstArtificial && col < rhs)
            continue;
        double sum = 0;
        for (int i = 0; i < m; ++i)
            sum += at(i, col);
        at(z, col) = -sum;
    }

    constexpr double Eps = 1e-9;
    const int maxSteps = StepLimit > 0 ? StepLimit : 30 * m + 500;
    const int blandAfter = 10 * m + 100;  // degenerate steps can cycle under the steepest rule
    for (int step = 0;; ++step) {
        if (step >= maxSteps)
            return false;
        int enter = -1;
        double best = -Eps;
        for (int col = 0; col < rhs; ++col) {
            const double cost = at(z, col);
            if (cost < best) {
                enter = col;
                if (step >= blandAfter)
                    break;
                best = cost;
            }
        }
        if (enter < 0)
            break;
        int leave = -1;
        double ratio = 0;
        for (int i = 0; i < m; ++i) {
            const double a = at(i, enter);
            if (a <= Eps)
                continue;
            const double r = at(i, rhs) / a;
            if (leave < 0 || r < ratio - 1e-12 ||
                (r <= ratio + 1e-12 && basis_[static_cast<std::size_t>(i)] < basis_[static_cast<std::size_t>(leave)])) {
                leave = i;
                ratio = r;
            }
        }
        if (leave < 0)
            return false;  // cannot happen for a sum of artificials; give up rather than guess
        ++Pivots;
        double* pivotRow = &at(leave, 0);
        const double pivot = pivotRow[enter];
        for (int col = 0; col < width; ++col)
            pivotRow[col] /= pivot;
        pivotRow[enter] = 1;
        for (int i = 0; i <= m; ++i) {
            if (i == leave)
                continue;
            double* row = &at(i, 0);
            const double f = row[enter];
            if (f == 0)
                continue;
            for (int col = 0; col < width; ++col)
                row[col] -= f * pivotRow[col];
            row[enter] = 0;
        }
        basis_[static_cast<std::size_t>(leave)] = enter;
    }
    if (-at(z, rhs) < 1e-7)
        return false;  // the relaxation is feasible: no weights prove anything here

    // Multiplier of row i is 1 - (reduced cost of its artificial); the weights are their negatives.
    double w[PlaySquares] = {};
    double largest = 0;
    for (int i = 0; i + 1 < m; ++i) {
        w[squareOfRow[i]] = at(z, firstArtificial + i) - 1;
        largest = std::max(largest, std::abs(w[squareOfRow[i]]));
    }
    if (!(largest > 0) || !std::isfinite(largest))
        return false;
    // Rounded values are off by at most 1/2 each, so c <= a + b can fail by at most 3/2; adding 2
    // to every weight adds 2 to c but 4 to a + b. The scale leaves the margin far above that.
    const double scale = std::ldexp(1.0, scaleBits) / largest;
    weight.fill(0);
    for (int x = 0; x < PlaySquares; ++x)
        if (squares.Has(x))
            weight[x] = std::llround(w[x] * scale) + 2;
    if (!IsPagoda(weight, squares))
        return false;
    std::int64_t sum = 0;
    for (int x = 0; x < PlaySquares; ++x)
        if (balls.Has(x))
            sum += weight[x];
    for (int k = 0; k < nLast; ++k)
        if (sum >= weight[lastOf[k]])
            return false;
    return true;
}

}  // namespace pegu::ballset
