#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quofen {

// Recently played song ids, newest first, kept to the last 30.
class RecentlyPlayedSongs {
public:
    static constexpr size_t MAX_COUNT = 30;

    // From the stored text; empty or unreadable text gives an empty list.
    void Load(std::string_view storedText);
    void Add(int32_t songID);
    std::string ToText() const;

    const std::vector<int32_t>& Ids() const { return m_ids; }

private:
    std::vector<int32_t> m_ids;
};

} // namespace Quofen
