#pragma once
// Small helpers shared by the features: dates kept as text, the screen's
// shape, field lookup by name and enumeration parsing.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/i18n/DateTime.h"
#include "engine/json/JsonRecord.h"
#include "framework/core/EnumMembers.h"
#include "framework/core/StringUtility.h"

namespace Quofen {

class MainGameUtils {
public:
    using DateTime = engine::DateTime;

    // Text in the current culture's general date-and-time pattern (or the
    // other forms the engine's date reader accepts). Empty or unreadable
    // text gives the zero date, so a damaged stored date never stops the
    // caller.
    static DateTime ReverseStringToDateTime(std::string_view dateString);
    // Exactly "MM/dd/yyyy" (culture "en-CA"); anything else gives the zero date.
    static DateTime TryParseDateTime(std::string_view dateString);

    static float deviceRatio();  // screen height / width
    static bool isTablet();      // ratio below 1.6
    static float deviceHeightMultiplier();
    static float deviceWidthMultiplier();
    // The same rules for a given size (the screen's when the above are used).
    static float DeviceRatio(int width, int height);
    static float HeightMultiplier(int width, int height);
    static float WidthMultiplier(int width, int height);

    // The value of obj's field named exactly paramName when that field is of
    // type T; none otherwise. obj is a record declared with TESSIRO_RECORD.
    template <class T, class Record>
    static std::optional<T> GetStringParameterEqualTo(const Record& obj, std::string_view paramName) {
        std::optional<T> result;
        VisitFields(obj, [&](std::string_view name, const auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, T>) {
                if (!result && name == paramName) result = field;
            }
        });
        return result;
    }

    // True when value names a member of T (case ignored) or is the number of
    // one; surrounding blanks are allowed. result is left alone otherwise.
    template <NamedEnum T>
    static bool TryParseEnum(std::string_view value, T& result) {
        const std::string_view text = StringUtility::Trim(value);
        if (text.empty()) return false;
        const auto& members = QFEnumMembers(static_cast<const T*>(nullptr));
        for (const auto& [name, member] : members) {
            if (StringUtility::EqualsIgnoreCase(name, text)) {
                result = member;
                return true;
            }
        }
        std::underlying_type_t<T> number{};
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size()) return false;
        for (const auto& [name, member] : members) {
            if (static_cast<std::underlying_type_t<T>>(member) == number) {
                result = member;
                return true;
            }
        }
        return false;
    }
};

}  // namespace Quofen
