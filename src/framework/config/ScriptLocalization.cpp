/*
 * Looks terms up through one translator shared by the whole program. SetTranslator has to run
 * before the first ENTER_YOUR_NAME or DISCOVER call, because those two keep their first result.
 */
#include "framework/config/ScriptLocalization.h"

#include <utility>

namespace Quofen {

namespace {
// Built on first use, so even a static initialiser elsewhere can set it.
ScriptLocalization::Translator& CurrentTranslator()
{
    static ScriptLocalization::Translator translator;
    return translator;
}
} // namespace

void ScriptLocalization::SetTranslator(Translator translator)
{
    CurrentTranslator() = std::move(translator);
}

std::string ScriptLocalization::Get(std::string_view term, bool fixForRTL, int maxLineLengthForRTL,
                                    bool ignoreRTLnumbers, bool applyParameters,
                                    const std::string* overrideLanguage)
{
    const auto& translator = CurrentTranslator();
    // Calling an empty std::function would throw.
    if (!translator)
        return std::string(term);
    return translator(term, fixForRTL, maxLineLengthForRTL, ignoreRTLnumbers, applyParameters, overrideLanguage);
}

const std::string& ScriptLocalization::ENTER_YOUR_NAME()
{
    // A later change of translator does not reach this text, unlike LEVEL(), which asks each time.
    static const std::string text = Term("ENTER_YOUR_NAME");
    return text;
}

const std::string& ScriptLocalization::DISCOVER()
{
    static const std::string text = Term("DISCOVER");
    return text;
}

} // namespace Quofen
