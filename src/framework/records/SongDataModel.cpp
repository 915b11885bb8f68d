/*
 * Searches the song's tags in order; an empty list has none.
 */
#include "framework/records/SongDataModel.h"

#include <algorithm>

namespace Quofen {

bool SongDataModel::HasTag(SongTag tag) const
{
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

} // namespace Quofen
