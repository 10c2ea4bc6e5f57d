// Sparse LU of a square matrix with a fixed compressed-column pattern (KLU):
// symbolic analysis once, numeric factorisation or refactorisation per use.
#pragma once

#include <vector>

namespace orv::solver {

class SparseLu {
public:
    SparseLu();
    ~SparseLu();
    SparseLu(const SparseLu&) = delete;
    SparseLu& operator=(const SparseLu&) = delete;

    // Analyses the pattern; the arrays must stay alive and unchanged. With
    // `pairedColumns` (n even) rows and columns 2k and 2k+1 are ordered as one:
    // the fill-reducing ordering is found on the half-size pattern, which is
    // several times cheaper and about as good when the pairs couple the same rows.
    bool Analyze(int n, const std::vector<int>& ap, const std::vector<int>& ai,
                 bool pairedColumns = false);
    // Factorises the values; a full factorisation with pivoting when `full` or
    // when no factorisation exists yet, else a refactorisation with the old
    // pivots (redone in full when its condition estimate is poor).
    bool Factor(const std::vector<double>& ax, bool full);
    // Solves A x = b (or A' x = b) in place.
    bool Solve(std::vector<double>& b, bool transpose = false);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace orv::solver
