#pragma once
// The game's short sound effects, made from code, and the bank manifest
// that maps each event path to its sample file.
#include <string>
#include <vector>

namespace tools::songgen {

struct SoundEffect {
    std::string EventPath;  // "event:/SoundFX/handclap"
    std::string FileName;   // "handclap.ogg", under SFX/ next to the manifest
    std::vector<float> Samples;
};

class SoundEffects {
public:
    static std::vector<SoundEffect> All();
    static std::string ManifestJson(const std::vector<SoundEffect>& effects);
};

}  // namespace tools::songgen
