/*
 * Gives the parameter keys one shared spelling; TrackingManager pairs them with values when it
 * builds the list for an event.
 */
#pragma once
// Names of analytics event parameters.

namespace Quofen {

class TrackingEventParameterName {
public:
    static constexpr const char* AD_PLATFORM = "ad_platform";
    static constexpr const char* AD_SOURCE = "ad_source";
    static constexpr const char* AD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* AD_FORMAT = "ad_format";
    // Serves for ad revenue and for amounts of virtual currency, so its unit depends on the event.
    static constexpr const char* VALUE = "value";
    static constexpr const char* CURRENCY = "currency";
    static constexpr const char* SOURCE = "source";
    static constexpr const char* VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr const char* ITEM_NAME = "item_name";
    // INDEX and ID are the same key, so an event using both would carry "id" twice.
    static constexpr const char* INDEX = "id";
    // The key TrackingManager uses when LogEvent gets a value without a name.
    static constexpr const char* ID = "id";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* LOCATION = "location";
    // The key sent is "type", not "level_type".
    static constexpr const char* LEVEL_TYPE = "type";
    static constexpr const char* MEDIA_SOURCE = "media_source";
    static constexpr const char* CAMPAIGN = "campaign";
    // Holds the count before the current event, so the first one carries 0.
    static constexpr const char* ACCUMULATED_COUNT = "accumulated_count";
    static constexpr const char* CONNECTION = "connection";
    static constexpr const char* SONG_NAME = "song_name";
    static constexpr const char* SONG_PROGRESS = "song_progress";
    static constexpr const char* SONG_LAST_NOTE = "song_last_note";
    static constexpr const char* SONG_UNLOCK_TYPE = "song_unlock_type";
    static constexpr const char* SONG_PLAY_TYPE = "song_play_type";
    static constexpr const char* SONG_MODE = "song_mode";
    // Sent as text, as GetSongOrder returns it.
    static constexpr const char* SONG_ORDER = "song_order";
    static constexpr const char* DIE_REASON = "die_reason";
    static constexpr const char* REASON = "reason";
    static constexpr const char* REVENUE = "revenue";
    static constexpr const char* PLACEMENT = "placement";
};

}  // namespace Quofen
