// Every input of the committed corpus goes through its reader in every test
// run, so a crash once found (deep nesting, hand-edited records, cut save
// headers) stays fixed. `make fuzz` looks for new ones.

#include "FuzzTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path CORPUS = fs::path(TESSIRO_SOURCE_DIR) / "tests/fuzz/corpus";

// JSON readers also get the shared JSON inputs.
const std::set<std::string> JSON_READERS = {"Chart", "Catalogue", "Record", "SaveContainer",
                                            "Prefs", "RemoteConfig", "ConversionData"};

std::vector<fs::path> InputsOf(const std::string& target) {
    std::vector<fs::path> dirs{CORPUS / target};
    if (JSON_READERS.count(target)) dirs.push_back(CORPUS / "json");
    std::vector<fs::path> files;
    for (const auto& dir : dirs)
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST(FuzzCorpus, EveryReaderOfOutsideInputHasATargetAndSeeds) {
    const std::set<std::string> expected = {"Chart", "Catalogue", "Record", "SaveContainer", "Prefs",
                                            "RemoteConfig", "DeepLink", "Date", "ConversionData"};
    std::set<std::string> registered;
    for (const auto& [name, target] : fuzz::Targets()) registered.insert(name);
    EXPECT_EQ(registered, expected);
    for (const auto& name : expected) {
        ASSERT_TRUE(fs::is_directory(CORPUS / name)) << name;
        EXPECT_FALSE(fs::is_empty(CORPUS / name)) << name;
    }
}

TEST(FuzzCorpus, EveryInputReplaysThroughItsReader) {
    for (const auto& [name, target] : fuzz::Targets()) {
        for (const fs::path& file : InputsOf(name)) {
            SCOPED_TRACE(name + " " + file.filename().string());
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        }
    }
}

} // namespace
