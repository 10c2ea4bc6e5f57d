// Writes the seed documents of the document-reader fuzz target. Not part of the normal
// run; regenerate with
//   test_model_file --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds*'
#include "EveryKindNetwork.h"

#include "model/DocumentFile.h"
#include "tests/support/Ieee14Builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orv::test {
namespace {

void WriteSeed(PowerSystem& model, const std::string& name) {
    const std::string folder = std::string(ORVESSA_SOURCE_DIR) + "/fuzz/seeds/fuzz_document";
    ::mkdir(folder.c_str(), 0755);
    std::string error;
    ASSERT_TRUE(SaveDocument(model, folder + "/" + name, &error)) << error;
}

TEST(FuzzSeeds, DISABLED_WriteFuzzSeeds) {
    ScopedRecordingNotifier notifier;
    {
        OwnedModel model;
        WriteSeed(*model, "empty.kq");
    }
    {
        OwnedModel model;
        BuildSmallNetwork(*model);
        WriteSeed(*model, "small.kq");
    }
    {
        OwnedModel model;
        BuildEveryKindNetwork(*model);
        WriteSeed(*model, "every-kind.kq");
    }
    {
        OwnedModel model;
        BuildIeee14(*model);
        WriteSeed(*model, "ieee14.kq");
    }
}

}  // namespace
}  // namespace orv::test
