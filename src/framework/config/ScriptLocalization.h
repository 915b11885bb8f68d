#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Quofen {

// Typed access to the translation terms the code asks for by name.
class ScriptLocalization {
public:
    // The translation source (the localisation package). Without one, a term
    // reads as its own key, which is what an untranslated term shows.
    using Translator = std::function<std::string(std::string_view term, bool fixForRTL, int maxLineLengthForRTL,
                                                  bool ignoreRTLnumbers, bool applyParameters,
                                                  const std::string* overrideLanguage)>;
    static void SetTranslator(Translator translator);

    static std::string Get(std::string_view term, bool fixForRTL = true, int maxLineLengthForRTL = 0,
                           bool ignoreRTLnumbers = true, bool applyParameters = false,
                           const std::string* overrideLanguage = nullptr);

    static std::string LEVEL() { return Term("LEVEL"); }
    static std::string ON() { return Term("ON"); }
    static std::string OFF() { return Term("OFF"); }
    static std::string SUCCESS() { return Term("SUCCESS"); }
    static std::string FAILED() { return Term("FAILED"); }
    static std::string LOADING() { return Term("LOADING"); }
    static std::string NO_ADS_AVAILABLE() { return Term("NO_ADS_AVAILABLE"); }
    static std::string WRITE_YOUR_FEEDBACK() { return Term("WRITE_YOUR_FEEDBACK"); }
    static std::string THANKS_FOR_REVIEW() { return Term("THANKS_FOR_REVIEW"); }
    static std::string LOGIN_FAILED() { return Term("LOGIN_FAILED"); }
    static std::string NOTICE_LOGIN_FAILED() { return Term("NOTICE_LOGIN_FAILED"); }
    static std::string SONG_UNLOCKED() { return Term("SONG_UNLOCKED"); }
    static std::string STAR() { return Term("STAR"); }
    static std::string COIN() { return Term("COIN"); }

    // Fetched once, on first use, and kept.
    static const std::string& ENTER_YOUR_NAME();
    static const std::string& DISCOVER();

private:
    static std::string Term(std::string_view term) { return Get(term, true, 0, true, false, nullptr); }
};

} // namespace Quofen
