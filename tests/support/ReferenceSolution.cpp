/*
 * Reads tab-separated solution tables into bus and branch records. A section line selects how the
 * rows after it are parsed, and rows of other sections are ignored.
 */
#include "tests/support/ReferenceSolution.h"

#include <fstream>
#include <sstream>

namespace orv::test {

ReferenceSolution ReadReferenceSolution(const std::string& path) {
    ReferenceSolution ref;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        // Must come before the comment test below, which would swallow this line because it also
        // starts with '#'. The marker is 10 characters long.
        if (line.rfind("# section ", 0) == 0) {
            section = line.substr(10);
            continue;
        }
        // Comments and the column names.
        if (line.empty() || line[0] == '#' || line.rfind("bus\t", 0) == 0 || line.rfind("idx", 0) == 0)
            continue;
        std::istringstream s(line);
        if (section == "bus") {
            int number, type;
            ReferenceSolution::Bus b{};
            // A row that does not parse is dropped; a repeated bus number replaces the earlier
            // entry.
            if (s >> number >> type >> b.vm >> b.va >> b.pg >> b.qg)
                ref.buses[number] = b;
        } else if (section == "branch") {
            int idx, status;
            ReferenceSolution::Branch b{};
            if (s >> idx >> b.from >> b.to >> status >> b.flows[0] >> b.flows[1] >> b.flows[2] >> b.flows[3])
                ref.branches.push_back(b);
        }
    }
    return ref;
}

std::string ReferenceSolutionPath(const std::string& caseName) {
    return std::string(ORVESSA_SHARED_DATA_DIR) + "/solutions/" + caseName + ".solution.tsv";
}

}  // namespace orv::test
