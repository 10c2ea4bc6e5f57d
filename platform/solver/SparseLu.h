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

    // A fill-reducing order of the pairs found beforehand, on a symmetric
    // pattern of pairs (compressed, any order within a column, the diagonal
    // allowed) that holds the pattern the pairs couple: it can be found while
    // the matrix itself is still being built.
    struct PairOrder {
        std::vector<int> order;  // pairs in elimination order
        double lnz = 0.0;        // estimated nonzeros of L
    };
    static bool OrderPairs(int pairs, const std::vector<int>& start, const std::vector<int>& index,
                           PairOrder& out);
    // Analyses the pattern (n = 2 * pairs) with that order.
    bool Analyze(int n, const std::vector<int>& ap, const std::vector<int>& ai, const PairOrder& pairs);
    // Factorises the values; a full factorisation with pivoting when `full` or
    // when no factorisation exists yet, else a refactorisation with the old
    // pivots (redone in full when its condition estimate is poor).
    bool Factor(const std::vector<double>& ax, bool full);
    // Frees the factorisation (the analysis stays); the next Factor is a full one.
    void ReleaseFactor();
    // Solves A x = b (or A' x = b) in place.
    bool Solve(std::vector<double>& b, bool transpose = false);

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace orv::solver
