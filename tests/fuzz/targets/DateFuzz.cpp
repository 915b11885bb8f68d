// Date texts of the record and the preferences, read in every culture the
// build knows.
#include "../FuzzTarget.h"

#include "engine/i18n/Culture.h"
#include "engine/i18n/DateText.h"

TESSIRO_FUZZ_TARGET(Date) {
    const auto text = fuzz::Text(data, size);
    for (const std::string& name : engine::Culture::KnownNames()) {
        const auto culture = engine::Culture::Find(name);
        if (!culture) continue;
        if (const auto date = engine::DateText::TryParse(text, *culture)) (void)engine::DateText::Format(*date, *culture);
    }
    (void)engine::DateText::TryParse(text, engine::Culture::Invariant());
    (void)engine::DateText::TryParseExact(text, "MM/dd/yyyy");
    (void)engine::DateText::TryParseExact(text, "yyyyMMdd");
    return 0;
}
