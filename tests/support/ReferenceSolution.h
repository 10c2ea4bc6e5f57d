// The independent power-flow solutions of the shared test data (solutions/*.solution.tsv):
// per bus the voltage magnitude and angle and the generation, per branch in card order the
// flows into the branch at each end.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace orv::test {

struct ReferenceSolution {
    struct Bus {
        double vm, va, pg, qg;  // p.u., degrees, MW, MVAr
    };
    struct Branch {
        int from, to;
        std::array<double, 4> flows;  // Pij, Qij, Pji, Qji (MW, MVAr)
    };
    std::map<int, Bus> buses;  // by bus number
    std::vector<Branch> branches;
};

// The solution file at path; empty when it cannot be read.
ReferenceSolution ReadReferenceSolution(const std::string& path);

// The path of a case's solution in the shared data ("ieee14" and so on).
std::string ReferenceSolutionPath(const std::string& caseName);

}  // namespace orv::test
