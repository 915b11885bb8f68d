#pragma once
// Column-wise CSV from a text resource: a header line fixes the columns,
// every later non-empty line adds its k-th field to column k. Fields are
// split at commas as they stand (no quoting); fields past the header's
// count are ignored.
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/core/StringUtility.h"

namespace Quofen {

class CSVReader : public engine::Behaviour {
public:
    // None when the resource is missing, or when a field does not convert
    // to T (both logged): a half-read table is never handed out as data.
    template <class T>
    static std::optional<std::map<int, std::vector<T>>> ReadVerticalData(const std::string& filePath) {
        auto rows = ReadRows(filePath);
        if (!rows) return std::nullopt;
        std::map<int, std::vector<T>> columns;
        const size_t count = rows->header;
        for (size_t k = 0; k < count; ++k) columns[static_cast<int>(k)];
        for (const auto& line : rows->lines) {
            for (size_t k = 0; k < line.size() && k < count; ++k) {
                auto value = GetValue<T>(line[k]);
                if (!value) {
                    ReportBadField(filePath, line[k]);
                    return std::nullopt;
                }
                columns[static_cast<int>(k)].push_back(std::move(*value));
            }
        }
        return columns;
    }

    // The text as T: strings as they stand; numbers and booleans
    // ("true"/"false", any case) with surrounding blanks allowed.
    template <class T>
    static std::optional<T> GetValue(std::string_view value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(StringUtility::Trim(value));
        } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
            std::string_view text = StringUtility::Trim(value);
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            T out{};
            if constexpr (std::is_floating_point_v<T>) {
                auto d = ParseDouble(text);
                // A value past the type's range has no conversion (undefined
                // behaviour), so it is a bad field like any other.
                if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
                out = static_cast<T>(*d);
            } else {
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
                if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
            }
            return out;
        } else {
            static_assert(sizeof(T) == 0, "CSVReader reads strings, numbers and booleans");
        }
    }

    // The header's field count and every later non-empty line split at
    // commas, for readers that check a table row by row; none (logged) when
    // the resource is missing.
    struct Rows {
        size_t header = 0;
        std::vector<std::vector<std::string>> lines;
    };
    static std::optional<Rows> ReadRows(const std::string& filePath);

private:
    static void ReportBadField(const std::string& filePath, const std::string& field);
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace Quofen
