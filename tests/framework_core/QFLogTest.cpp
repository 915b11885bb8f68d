/*
 * Exercises the logging calls by replacing the engine log's sink with one that records level and
 * text, then comparing the record with what the calls should yield. The sink, the enabled flag and
 * the keep-logging switch are shared by the whole process, so the fixture puts them back after
 * each test. Formatting is also tested directly, and failed assertions are caught as exceptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "framework/core/Common.h"
#include "framework/core/QFAssertionFailure.h"
#include "framework/core/QFLog.h"

using namespace Quofen;

namespace {

struct Line {
    engine::LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
};

class Logging : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it must be removed before the fixture goes; TearDown
        // does that.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) { lines.push_back({level, text}); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(true);
        QFLog::SetKeepLogging(false);
    }
    std::vector<Line> lines;
};

using L = engine::LogLevel;

TEST_F(Logging, EachCallWritesItsLine) {
    engine::testing::Harness harness;
    auto* context = engine::GameObject::Create("ctx");
    QFLog::Log("plain");
    QFLog::Log("{0} of {1}", 3, "five");
    // The tag's own trailing blank stays and one more is put between tag and text, so this line
    // comes out with two blanks.
    QFLog::LogTag("[GameManager] ", "loaded");
    QFLog::LogTag("[Tag]", "{0}", true);
    QFLog::LogWarning("careful");
    QFLog::LogWarning("with context", context);
    QFLog::LogWarning(context, "{0}!", 1.5);
    QFLog::LogWarningFormat("{0}", false);
    QFLog::Warning(true, "not written");
    QFLog::Warning(false, "written");
    QFLog::Warning(false, context, "{0}", "formatted");
    QFLog::LogError("bad");
    QFLog::LogErrorFormat("bad {0}", 2);
    // An empty message still writes the tag and its blank.
    QFLog::LogErrorTag("[Store]", "");
    QFLog::LogErrorTag("[Store]", "code {0}", 7);
    Common::Log("old name");
    const std::vector<Line> expected = {
        {L::Info, "plain"},          {L::Info, "3 of five"},        {L::Info, "[GameManager]  loaded"},
        {L::Info, "[Tag] True"},     {L::Warning, "careful"},       {L::Warning, "with context"},
        {L::Warning, "1.5!"},        {L::Warning, "False"},         {L::Warning, "written"},
        {L::Warning, "formatted"},   {L::Error, "bad"},             {L::Error, "bad 2"},
        {L::Error, "[Store] "},      {L::Error, "[Store] code 7"},  {L::Info, "old name"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(Logging, CompositeFormats) {
    // The arguments are a and b throughout. A width pads on the left or, when negative, on the
    // right; a format that cannot be filled, such as index 2 with two arguments or an open brace,
    // comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{0}-{1}-{0}", "a-b-a"},    {"[{0,4}]", "[   a]"},    {"[{0,-4}]", "[a   ]"},
        {"{{{0}}}", "{a}"},          {"{0:N2}", "a"},          {"{2}", "{2}"},
        {"{0", "{0"},                {"}", "}"},               {"{x}", "{x}"},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(QFLog::Format(format, {"a", "b"}), expected) << format;
}

TEST_F(Logging, AssertRaisesOnlyWhenTheConditionFails) {
    EXPECT_NO_THROW(QFLog::Assert(true, "fine"));
    EXPECT_THROW(QFLog::Assert(false), QFAssertionFailure);
    try {
        QFLog::Assert(false, "value {0} out of range", 12);
        FAIL();
    } catch (const QFAssertionFailure& failure) {
        EXPECT_STREQ(failure.what(), "value 12 out of range");
    }
}

TEST_F(Logging, InitializeSwitchesTheEngineLogOffUnlessKept) {
    QFLog::Initialize();
    // The line still reaches the sink although the same call leaves the log off.
    EXPECT_EQ(lines, (std::vector<Line>{{L::Info, "[QFFramework] Logger enable: False"}}));
    EXPECT_FALSE(engine::Log::IsEnabled());

    QFLog::SetKeepLogging(true);
    // Setting the switch turns the log back on at once, without another Initialize.
    EXPECT_TRUE(engine::Log::IsEnabled());
    QFLog::Initialize();
    EXPECT_TRUE(engine::Log::IsEnabled());
    EXPECT_EQ(lines.back(), (Line{L::Info, "[QFFramework] Logger enable: True"}));
}

}  // namespace
