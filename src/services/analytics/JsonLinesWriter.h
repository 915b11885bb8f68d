#pragma once
// Appends one JSON document per line to a file, flushed at each line, so a
// crash loses at most the line being written and a reader can follow along.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace services::analytics {

class JsonLinesWriter {
public:
    explicit JsonLinesWriter(std::filesystem::path path) : m_path(std::move(path)) {}

    // False when the file cannot be written; the reason is logged once per
    // run of failures, not at every line.
    bool Append(const nlohmann::ordered_json& record);
    // Creates the folder and opens the file for appending, writing nothing.
    bool CanWrite() const;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_failing = false;
};

}  // namespace services::analytics
