// Dependencies point down: every `#include "..."` under src/ is read and
// checked against the layer order, so a wrong-way include fails here before
// it lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each top folder of src/ and its rank: a folder may include its own headers
// and those of lower ranks. The later subsystems share one rank and do not
// include each other; they meet through the ports below them and the app.
const std::map<std::string, int> kLayerRank = {
    {"engine", 0},   {"services", 1}, {"framework", 2}, {"gamedata", 3}, {"gameplay", 4},
    {"ads", 5},      {"backend", 5},  {"home", 5},      {"pvp", 5},      {"app", 6},
};

// Folder edges allowed against the order above, each with the reason it
// cannot point down yet. Keep it short; empty is the goal.
const std::set<std::pair<std::string, std::string>> kAllowedUpwardEdges = {};

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string from, to;  // top folders of src/
};

std::string TopFolder(const fs::path& relative) { return relative.begin()->string(); }

// Reads the quoted includes of every source file under src/. An include that
// names a file beside the including one stays in its folder and is skipped.
std::vector<Include> ReadIncludes(const fs::path& root, std::vector<std::string>& unknownTargets) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    const fs::path src = root / "src";
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl") continue;
        const fs::path relative = fs::relative(entry.path(), src);
        std::ifstream in(entry.path());
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            const fs::path target = m[1].str();
            if (fs::exists(entry.path().parent_path() / target)) continue;
            const std::string where = "src/" + relative.generic_string() + ":" + std::to_string(lineNo);
            const std::string to = TopFolder(target);
            if (!kLayerRank.count(to) || !fs::exists(src / target)) {
                unknownTargets.push_back(where + " includes \"" + m[1].str() + "\"");
                continue;
            }
            out.push_back({where, lineNo, TopFolder(relative), to});
        }
    }
    return out;
}

}  // namespace

TEST(IncludeLayers, EveryIncludeUnderSrcPointsDownTheLayers) {
    std::vector<std::string> unknownTargets;
    const std::vector<Include> includes = ReadIncludes(TESSIRO_SOURCE_DIR, unknownTargets);

    // The scan must see the composition root reaching the game data, or it
    // read nothing and would pass on anything.
    bool sawAppToGamedata = false;
    std::vector<std::string> wrongWay, unknownFolders;
    std::set<std::pair<std::string, std::string>> usedExceptions;
    for (const Include& inc : includes) {
        if (inc.from == "app" && inc.to == "gamedata") sawAppToGamedata = true;
        const auto from = kLayerRank.find(inc.from);
        if (from == kLayerRank.end()) {
            unknownFolders.push_back(inc.file + ": src/" + inc.from + " has no layer in kLayerRank");
            continue;
        }
        if (inc.from == inc.to || kLayerRank.at(inc.to) < from->second) continue;
        if (kAllowedUpwardEdges.count({inc.from, inc.to})) {
            usedExceptions.insert({inc.from, inc.to});
            continue;
        }
        wrongWay.push_back(inc.file + ": " + inc.from + " -> " + inc.to);
    }
    EXPECT_TRUE(sawAppToGamedata);

    auto join = [](const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += "  " + l + "\n";
        return s;
    };
    EXPECT_TRUE(wrongWay.empty()) << "includes that point up the layers (move the shared type down, or the "
                                     "seam that needs a manager up to src/app):\n"
                                  << join(wrongWay);
    EXPECT_TRUE(unknownFolders.empty()) << "give each new top folder of src/ its layer:\n" << join(unknownFolders);
    EXPECT_TRUE(unknownTargets.empty()) << "includes that name no file under src/:\n" << join(unknownTargets);
    // An exception no longer used is a rule that can be tightened again.
    for (const auto& edge : kAllowedUpwardEdges)
        EXPECT_TRUE(usedExceptions.count(edge)) << edge.first << " -> " << edge.second << " is allowed but unused";
}
