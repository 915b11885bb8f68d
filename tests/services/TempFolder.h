/*
 * Gives a test a scratch directory that lives as long as an object, and reads files back as raw
 * text or parsed JSON.
 */
#pragma once
// A fresh folder per test, removed afterwards, plus a reader for JSON-lines files.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace servicestest {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        // Two random numbers make it unlikely that test processes running side by side share a
        // folder.
        m_path = std::filesystem::temp_directory_path() / ("tessiro-services-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports filesystem errors without throwing; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(path);
    // A blank or broken line makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

}  // namespace servicestest
