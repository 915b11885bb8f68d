/*
 * Loads a text resource and cuts it into rows of fields, for ReadVerticalData and for callers that
 * check rows themselves. The parse helpers return nothing on bad text, not a fallback value, which
 * lets ReadVerticalData drop the whole table.
 */
#include "framework/core/CSVReader.h"


#include "engine/resources/Resources.h"
#include "framework/core/QFLog.h"

namespace Quofen {
namespace {

// Keeps empty fields: "a,,b" gives "a", "" and "b", and an empty line gives one empty field.
std::vector<std::string> Split(std::string_view line, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = line.find(separator, start);
        out.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

std::optional<CSVReader::Rows> CSVReader::ReadRows(const std::string& filePath) {
    auto text = engine::Resources::LoadText(filePath);
    if (!text) {
        QFLog::LogError("CSV file not found at path: " + filePath);
        return std::nullopt;
    }
    std::string content = std::move(*text);
    // Otherwise a Windows line end would stick to the last field and make blank lines look filled.
    std::erase(content, '\r');
    const auto lines = Split(content, '\n');
    Rows rows;
    if (lines.empty()) return rows;
    // An empty resource still counts one column, with an empty name.
    rows.header = Split(lines[0], ',').size();
    for (size_t i = 1; i < lines.size(); ++i) {
        // Also drops the empty piece after a final line break; a line of commas alone is kept.
        if (lines[i].empty()) continue;
        rows.lines.push_back(Split(lines[i], ','));
    }
    return rows;
}

void CSVReader::ReportBadField(const std::string& filePath, const std::string& field) {
    QFLog::LogError("CSV file " + filePath + " has a field that does not convert: \"" + field + "\"");
}

std::optional<bool> CSVReader::ParseBool(std::string_view text) {
    if (StringUtility::EqualsIgnoreCase(text, "true")) return true;
    if (StringUtility::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<double> CSVReader::ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses "1.5x", where from_chars stops early without an error; isfinite
    // refuses "inf" and "nan", which it accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

}  // namespace Quofen
