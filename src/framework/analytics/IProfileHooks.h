#pragma once
// What the framework's analytics and rating code asks of the player profile.
// The profile manager takes this role once it is wired in; until then the
// stand-in below answers (level 1, never rated) and remembers what it is told.
#include <cstdint>
#include <memory>

namespace Quofen {

class IProfileHooks {
public:
    virtual ~IProfileHooks() = default;

    // The record's level; a negative stored level is first replaced by 1.
    virtual int32_t Level() { return m_level < 0 ? (m_level = 1) : m_level; }
    // Counts a song start for the first-days checkpoints.
    virtual void OnLevelStart() { ++m_levelStarts; }
    virtual bool IsRated() const { return m_isRated; }
    virtual void SetIsRated(bool value) { m_isRated = value; }

    int32_t LevelStartCount() const { return m_levelStarts; }
    void SetLevel(int32_t level) { m_level = level; }

    static IProfileHooks& Get();
    static void Set(std::shared_ptr<IProfileHooks> hooks);

private:
    int32_t m_level = 1;
    int32_t m_levelStarts = 0;
    bool m_isRated = false;
};

}  // namespace Quofen
