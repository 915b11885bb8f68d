#pragma once
// The app's resources by path without extension, searched in assets/ and
// then in the folder of generated assets. A missing resource is an empty
// value, never an exception.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Sprite;
class GameObject;
class Transform;

class Resources {
public:
    // Replaces the search folders (tests point them at fixtures).
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();

    // Text resources: .json, .txt, .csv or .bytes.
    static std::optional<std::string> LoadText(const std::string& path);
    // Raw bytes: .bytes, .ogg, .json, .txt, .png.
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    // .png files, or sprites made by code and registered under a path.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static void RegisterSprite(const std::string& path, std::function<std::shared_ptr<Sprite>()> factory);
    // The file a resource path resolves to, when it is a file.
    static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);
    static void ClearCache();
};

// Templates (prefabs, popup templates, pool items, cell views) are builder
// functions registered under their resource path. Instantiating one builds a
// fresh object tree; nothing clones a live object.
class Templates {
public:
    using Builder = std::function<void(GameObject* root)>;
    // Makes the (inactive-to-be) root; UI templates pass one that makes a
    // RectTransform root. Default: a plain object.
    using RootMaker = std::function<GameObject*(const std::string& name, Transform* parent)>;
    static void Register(const std::string& path, Builder builder, RootMaker makeRoot = nullptr);
    static bool Has(const std::string& path);
    static void Unregister(const std::string& path);
    // The root is built inactive, wired by the builder, then switched on (so
    // Awake sees a wired tree). Null with a log line when nothing is registered.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr, bool active = true);
};

}  // namespace engine
