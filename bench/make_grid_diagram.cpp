// Writes a large grid diagram (bus bars, lines, loads, generators, free texts) as a document:
//   orvessa-make-grid ELEMENTS OUTPUT.kq
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/DocumentFile.h"
#include "model/PowerSystem.h"
#include "tests/support/GridDiagram.h"

// Builds a grid diagram of the requested size in memory, saves it as a document and prints what it
// contains. The exit code is 2 for bad arguments and 1 when saving fails.
int main(int argc, char** argv) {
    // A wrong argument count becomes 0, as does text without a number, so the range test below
    // rejects both.
    const long elements = argc == 3 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (elements < 1 || elements > 200000) {
        std::fprintf(stderr, "usage: %s ELEMENTS OUTPUT.kq   (1 to 200000 elements)\n", argv[0]);
        return 2;
    }
    auto* model = new orv::PowerSystem;
    model->AddRef();
    const orv::test::GridDiagramCounts n = orv::test::BuildGridDiagram(*model, int(elements));
    std::string error;
    const bool saved = orv::SaveDocument(*model, argv[2], &error);
    // Released before the result is tested, so both outcomes give up the reference.
    model->Release();
    if (!saved) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::printf("%s: %d elements (%d buses, %d lines, %d loads, %d generators, %d texts)\n", argv[2], n.Elements(),
                n.buses, n.lines, n.loads, n.generators, n.texts);
    return 0;
}
