#pragma once
// Points the resource search at a test's own folder for the test's length.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

class TempResources {
public:
    explicit TempResources(std::string folder) : m_folder(std::move(folder)), m_saved(engine::Resources::roots()) {
        engine::Resources::SetRoots({m_folder});
        engine::Resources::ClearCache();
    }
    ~TempResources() {
        engine::Resources::SetRoots(m_saved);
        engine::Resources::ClearCache();
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes a file under the folder (parents made) and forgets cached reads.
    void Write(const std::string& relativePath, const std::string& content) const {
        const auto path = std::filesystem::path(m_folder) / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        engine::Resources::ClearCache();
    }
    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
    std::vector<std::string> m_saved;
};
