#pragma once
// The debug tool's logic: one row per field of the debug switches and of the
// live remote configuration (a toggle for true/false, a text box for
// numbers and texts), each change written straight into its record. Closing
// saves the debug switches; remote changes last only for the run.
#include <functional>
#include <string>
#include <vector>

#include "framework/config/IPopUpView.h"
#include "framework/config/QFDebugDataModel.h"
#include "framework/config/RemoteConfigDataModel.h"

namespace Quofen {

struct GMRow {
    enum class Kind { Heading, Toggle, IntField, FloatField, TextField };
    Kind RowKind = Kind::Heading;
    std::string Label;
    bool Checked = false;   // toggles
    std::string Text;       // text boxes: the value shown at creation
    std::function<void(bool)> OnToggle;
    // False when the text was not taken (a number that does not parse).
    std::function<bool(const std::string&)> OnText;
};

class GMToolRows {
public:
    static constexpr const char* DEBUG_HEADING = "Debug Config";
    static constexpr const char* REMOTE_HEADING = "Remote Config";

    GMToolRows(IPopUpView& view, RemoteConfigDataModel& remoteConfigData, QFDebugDataModel& gameConfigData);

    const std::vector<GMRow>& Rows() const { return m_rows; }
    GMRow* FindRow(const std::string& label, bool inRemoteSection);

    // Closes, then writes the debug switches to the save file "debug_data".
    bool ClosePopUp(bool hasSound, bool closeByButtonBack);

    // Runs after each change taken into the remote configuration record, so
    // its owner can hand the change on to what reads it.
    std::function<void()> OnRemoteChanged;

private:
    template <class Record>
    void AddSection(const char* heading, Record& record, bool remote);
    void RemoteChanged() const {
        if (OnRemoteChanged) OnRemoteChanged();
    }

    IPopUpView& m_view;
    RemoteConfigDataModel& m_remoteConfigData;
    QFDebugDataModel& m_gameConfigData;
    std::vector<GMRow> m_rows;
    size_t m_remoteStart = 0;
};

}  // namespace Quofen
