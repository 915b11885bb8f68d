/*
 * Finds resources by trying each root folder with each allowed extension, and builds object trees
 * from registered functions. LoadSprite looks in its cache, then among the registered factories,
 * then for a PNG file. Templates keeps its own table and runs a builder for each Instantiate. The
 * tables are shared by the whole program and have no lock.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// This table and those below are built on first use, so code that registers during static start-up
// finds them ready.
std::vector<std::string>& Roots() {
    static std::vector<std::string> roots{TESSIRO_ASSETS_DIR, TESSIRO_GENERATED_ASSETS_DIR};
    return roots;
}
std::map<std::string, std::function<std::shared_ptr<Sprite>()>>& SpriteFactories() {
    static std::map<std::string, std::function<std::shared_ptr<Sprite>()>> m;
    return m;
}
std::map<std::string, std::shared_ptr<Sprite>>& SpriteCache() {
    static std::map<std::string, std::shared_ptr<Sprite>> m;
    return m;
}
struct TemplateEntry {
    Templates::Builder build;
    Templates::RootMaker makeRoot;
};
std::map<std::string, TemplateEntry>& Builders() {
    static std::map<std::string, TemplateEntry> m;
    return m;
}
// Resource paths are our own names; one that tries to climb out of the
// resource folders is refused.
bool SafePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (auto& part : fs::path(p))
        if (part == "..") return false;
    return p.find('\0') == std::string::npos;
}
std::optional<std::vector<uint8_t>> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return data;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    Roots() = std::move(roots);
    // Cached sprites may come from the old folders. Registered factories stay, and sprites still
    // held elsewhere live on.
    ClearCache();
}
const std::vector<std::string>& Resources::roots() { return Roots(); }
void Resources::ClearCache() { SpriteCache().clear(); }

std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& exts) {
    if (!SafePath(path)) return std::nullopt;
    // The folder outranks the extension: with .json listed before .txt, a .txt in the first root
    // still wins over a .json in the second.
    for (auto& root : Roots())
        for (auto& ext : exts) {
            fs::path f = fs::path(root) / (path + ext);
            // With an error code the check does not throw; a path that cannot be examined counts
            // as not found.
            std::error_code ec;
            if (fs::is_regular_file(f, ec)) return f.string();
        }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = FindFile(path, {".json", ".txt", ".csv", ".bytes"});
    if (!file) return std::nullopt;
    auto bytes = ReadFile(*file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto file = FindFile(path, {".bytes", ".ogg", ".json", ".txt", ".png"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

void Resources::RegisterSprite(const std::string& path, std::function<std::shared_ptr<Sprite>()> factory) {
    SpriteFactories()[path] = std::move(factory);
    // Drops the sprite cached under this path, or LoadSprite would go on returning it instead of
    // calling the new factory.
    SpriteCache().erase(path);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    auto& cache = SpriteCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    // A registered factory hides a file of the same path, even when it returns null.
    if (auto f = SpriteFactories().find(path); f != SpriteFactories().end()) {
        sprite = f->second();
    } else if (auto file = FindFile(path, {".png"})) {
        if (auto tex = Texture::FromFile(*file)) {
            sprite = Sprite::Whole(tex);
            // Replaces the file path that Whole took from the texture: "ui/panel" is named
            // "panel".
            sprite->name = fs::path(path).filename().string();
        }
    }
    // Failures are not cached, so a file or factory added later is picked up by the next call.
    if (sprite) cache[path] = sprite;
    return sprite;
}

void Templates::Register(const std::string& path, Builder builder, RootMaker makeRoot) {
    Builders()[path] = {std::move(builder), std::move(makeRoot)};
}
bool Templates::Has(const std::string& path) { return Builders().count(path) > 0; }
void Templates::Unregister(const std::string& path) { Builders().erase(path); }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, bool active) {
    auto it = Builders().find(path);
    if (it == Builders().end()) {
        Log::Error("No template registered at '" + path + "'");
        return nullptr;
    }
    // A copy: a builder may register templates (its own path included)
    // while it runs.
    const TemplateEntry entry = it->second;
    std::string name = fs::path(path).filename().string();
    GameObject* root = entry.makeRoot ? entry.makeRoot(name, parent) : GameObject::Create(name, parent);
    root->SetActive(false);
    entry.build(root);
    // With `active` false the caller gets the built tree still switched off.
    if (active) root->SetActive(true);
    return root;
}

}  // namespace engine
