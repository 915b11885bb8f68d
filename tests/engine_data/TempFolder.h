/*
 * Gives each test its own directory for as long as the object lives.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine_data_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessiro-test-XXXXXX").string();
        // mkdtemp fills in the X characters in place; on failure the path stays empty.
        if (char* made = ::mkdtemp(pattern.data())) m_path = made;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code keeps remove_all from throwing inside a destructor.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace engine_data_test
