// Every term the game asks for has an English text, and the translator
// hands out those texts (a missing one shows its key).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "framework/config/LocalizationTable.h"
#include "framework/config/ScriptLocalization.h"

namespace fs = std::filesystem;
using namespace Quofen;

namespace {

// A file that cannot be opened gives an empty string and no error, so callers have to notice the
// missing content themselves.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Terms as the code names them: ScriptLocalization's accessors and direct
// Get calls, and the two terms a framework popup hands its notification.
std::set<std::string> TermsUsedInSources() {
    // Only literal terms are found; one passed in a variable escapes the scan. The \s* lets a call
    // break its line before the term. The third pattern has two groups, for title and text.
    const std::regex patterns[] = {
        std::regex(R"re(Term\("([A-Za-z0-9_]+)"\))re"),
        std::regex(R"re(ScriptLocalization::Get\(\s*"([A-Za-z0-9_]+)")re"),
        std::regex(R"re(ShowNotification\(\s*"([A-Za-z0-9_]+)",\s*"([A-Za-z0-9_]+)"\))re"),
    };
    std::set<std::string> terms;
    // TESSIRO_SOURCE_DIR has to be a string literal supplied by the build, and the sources must be
    // present when the test runs.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TESSIRO_SOURCE_DIR) / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string body = ReadFile(entry.path());
        // Group 0 is the whole match, so the inner loop starts at 1 and takes one term from the
        // first two patterns and two from the third. The set drops repeats.
        for (const auto& pattern : patterns)
            for (std::sregex_iterator it(body.begin(), body.end(), pattern), end; it != end; ++it)
                for (size_t group = 1; group < it->size(); ++group)
                    if ((*it)[group].matched) terms.insert((*it)[group]);
    }
    return terms;
}

}  // namespace

TEST(LocalizationTable, EveryTermTheGameUsesHasAnEnglishText) {
    const auto table =
        LocalizationTable::Parse(ReadFile(fs::path(TESSIRO_SOURCE_DIR) / "assets" / "Localization" / "English.json"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->Language(), "English");
    const auto terms = TermsUsedInSources();
    // Guards against a scan that finds little or nothing, with which the loop below would pass
    // without checking anything.
    EXPECT_GE(terms.size(), 16u);  // the accessors alone
    for (const auto& term : terms) {
        // An empty text counts as missing, just like an absent term.
        const auto text = table->Find(term);
        EXPECT_TRUE(text && !text->empty()) << "no English text for the term " << term;
    }
}

TEST(LocalizationTable, TheTranslatorGivesTheTextsAndKeysForUnknownTerms) {
    // The numeric COIN does not spoil the table: parsing succeeds, FAILED is kept, and looking up
    // COIN gives no value.
    auto table = LocalizationTable::Parse(R"({"Terms": {"FAILED": "Failed", "COIN": 3}})");
    ASSERT_TRUE(table.has_value());
    EXPECT_FALSE(table->Find("COIN").has_value());  // not a text
    // The table is moved into the translator, so it must not be used after this line.
    LocalizationTable::InstallAsTranslator(std::move(*table));
    EXPECT_EQ(ScriptLocalization::FAILED(), "Failed");
    EXPECT_EQ(ScriptLocalization::Get("NO_SUCH_TERM"), "NO_SUCH_TERM");
    // With the translator removed, the accessors fall back to their keys, which also leaves the
    // global state clean for other tests.
    ScriptLocalization::SetTranslator(nullptr);
    EXPECT_EQ(ScriptLocalization::FAILED(), "FAILED");
    // The root must be an object and its "Terms" must be one too; an array in either place is
    // refused.
    EXPECT_FALSE(LocalizationTable::Parse("[1, 2]").has_value());
    EXPECT_FALSE(LocalizationTable::Parse(R"({"Terms": []})").has_value());
}
