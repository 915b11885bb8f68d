/*
 * Builds the debug tool's rows from two records and ties each row to the field it shows. The
 * constructor lays out the debug section, then the remote one; AddSection picks the row kind from
 * the field's type and stores a handler that writes back into the record. Handlers hold the
 * addresses of the fields and of this object, so both records and the object must outlive the rows
 * and stay where they are.
 */
#include "framework/config/GMToolRows.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/save/SaveStore.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFGameConfig.h"

namespace Quofen {

namespace {

// Succeeds only if the entire text is one number, and writes out only then. "12" gives 12, while
// "12a", " 5", an empty text or an int out of range leave the old value alone.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading plus, so "+7" is read from the 7.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || end != last) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string FloatText(float value) {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, such as "0.1" for 0.1f. No
    // terminating zero is written, so the string is cut at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

GMToolRows::GMToolRows(IPopUpView& view, RemoteConfigDataModel& remoteConfigData, QFDebugDataModel& gameConfigData)
    : m_view(view), m_remoteConfigData(remoteConfigData), m_gameConfigData(gameConfigData) {
    AddSection(DEBUG_HEADING, m_gameConfigData, false);
    // Index of the remote heading, taken between the two calls: with three debug rows the heading
    // is 0, the rows are 1 to 3, and this is 4.
    m_remoteStart = m_rows.size();
    AddSection(REMOTE_HEADING, m_remoteConfigData, true);
}

template <class Record>
void GMToolRows::AddSection(const char* heading, Record& record, bool remote) {
    m_rows.push_back(GMRow{GMRow::Kind::Heading, heading, false, {}, nullptr, nullptr});
    VisitFields(record, [this, remote](std::string_view name, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        auto* target = &field;
        GMRow row;
        row.Label = std::string(name);
        if constexpr (std::is_same_v<T, bool>) {
            row.RowKind = GMRow::Kind::Toggle;
            row.Checked = field;
            row.OnToggle = [this, remote, target](bool on) {
                *target = on;
                if (remote) RemoteChanged();
            };
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int>) {
            row.RowKind = GMRow::Kind::IntField;
            row.Text = std::to_string(field);
            // A text that does not parse leaves the field unchanged and raises no notification.
            row.OnText = [this, remote, target](const std::string& text) {
                if (!ParseWhole(text, *target)) return false;
                if (remote) RemoteChanged();
                return true;
            };
        } else if constexpr (std::is_same_v<T, float>) {
            row.RowKind = GMRow::Kind::FloatField;
            row.Text = FloatText(field);
            row.OnText = [this, remote, target](const std::string& text) {
                if (!ParseWhole(text, *target)) return false;
                if (remote) RemoteChanged();
                return true;
            };
        } else if constexpr (std::is_same_v<T, std::string>) {
            row.RowKind = GMRow::Kind::TextField;
            row.Text = field;
            row.OnText = [this, remote, target](const std::string& text) {
                *target = text;
                if (remote) RemoteChanged();
                return true;
            };
        } else {
            // Leaves only the visitor call for this field, before the push below; the visit goes
            // on with the next one.
            return;  // other types get no row
        }
        m_rows.push_back(std::move(row));
    });
}

// The section must be named because both records may use the same label. Rows are added only
// during construction, so the returned pointer stays valid as long as this object does.
GMRow* GMToolRows::FindRow(const std::string& label, bool inRemoteSection) {
    const size_t from = inRemoteSection ? m_remoteStart : 0;
    const size_t to = inRemoteSection ? m_rows.size() : m_remoteStart;
    for (size_t i = from; i < to; ++i)
        if (m_rows[i].RowKind != GMRow::Kind::Heading && m_rows[i].Label == label) return &m_rows[i];
    return nullptr;
}

// The view closes whether or not the save works; the result tells only about the save.
bool GMToolRows::ClosePopUp(bool hasSound, bool) {
    m_view.ClosePopUp(hasSound);
    return engine::SaveStore::SaveRecord(GameDataFilePath::DEBUG_DATA, m_gameConfigData, QFGameConfig::SaveSetting());
}

}  // namespace Quofen
