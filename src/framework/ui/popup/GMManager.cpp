/*
 * Turns the row descriptions of GMToolRows into widgets and carries edits back through the
 * callbacks each row holds. Start builds the list once: every row gets a label, and all but
 * headings get a toggle or a text box as well. The popup passes itself to the rows as their
 * IPopUpView, whose one-argument ClosePopUp leads on to UIPopUp, while the public ClosePopUp goes
 * through the rows first.
 */
#include "framework/ui/popup/GMManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/config/QFGameConfig.h"

namespace Quofen {
namespace {
using engine::ui::RectTransform;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

constexpr float LABEL_WIDTH = 420;
constexpr float FIELD_WIDTH = 340;

engine::ui::Text* Label(RectTransform* row, const std::string& text, bool heading) {
    // A heading has no widget beside it and may run wide: 2 * (420 + 340) = 1520, against 420 for
    // a field's label.
    const float width = heading ? 2 * (LABEL_WIDTH + FIELD_WIDTH) : LABEL_WIDTH;
    auto* t = UiFactory::CreateText("Label", row, text, heading ? UiStyle::BODY : UiStyle::SMALL,
                                    heading ? UiStyle::PRIMARY : UiStyle::TEXT_ON_PANEL,
                                    heading ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal,
                                    engine::ui::TextAnchor::MiddleLeft, {width, GMManager::ROW_HEIGHT});
    t->rectTransform()->Place({0, 0.5f}, {0, 0}, {width, GMManager::ROW_HEIGHT});
    t->resizeTextForBestFit = true;
    // Long field names shrink to fit, down to 6 below the small size, instead of being cut off.
    t->resizeTextMinSize = UiStyle::SMALL - 6;
    t->resizeTextMaxSize = heading ? UiStyle::BODY : UiStyle::SMALL;
    return t;
}

void AddToggle(RectTransform* row, const GMRow& data) {
    engine::ui::Image* box = UiFactory::CreateSliced("Toggle", row, UiArt::ROUNDED_SMALL, UiStyle::TRACK, {80, 80});
    box->rectTransform()->Place({1, 0.5f}, {0, 0}, {80, 80});
    engine::ui::Image* check =
        UiFactory::CreateIcon("Checkmark", box->rectTransform(), engine::ui::IconGlyph::Check, 56, UiStyle::SECONDARY);
    // The mark lies on top of the box, so it must not take the touch meant for the toggle.
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<engine::ui::Toggle>();
    toggle->graphic = check;
    // Set without notifying, so that showing the stored value does not count as an edit.
    toggle->SetIsOnWithoutNotify(data.Checked);
    // The listener keeps its own copy of the callback and so does not hold on to the data
    // reference.
    auto onToggle = data.OnToggle;
    toggle->onValueChanged.AddListener(toggle, [onToggle](bool on) {
        if (onToggle) onToggle(on);
    });
}

void AddField(RectTransform* row, const GMRow& data) {
    engine::ui::Image* box = UiFactory::CreateSliced("InputField", row, UiArt::ROUNDED_SMALL, UiStyle::TRACK, {FIELD_WIDTH, 80});
    box->rectTransform()->Place({1, 0.5f}, {0, 0}, {FIELD_WIDTH, 80});
    auto* text = UiFactory::CreateText("Text", box->rectTransform(), "", UiStyle::SMALL, UiStyle::TEXT_ON_PANEL,
                                       engine::ui::FontStyle::Normal, engine::ui::TextAnchor::MiddleLeft);
    text->rectTransform()->Stretch(UiStyle::GAP_RELATED, UiStyle::GAP_RELATED, 0, 0);
    auto* field = box->gameObject()->AddComponent<engine::ui::InputField>();
    field->textComponent = text;
    // Limits what can be typed for the two number kinds; other kinds keep the field's default
    // content type.
    if (data.RowKind == GMRow::Kind::IntField) field->contentType = engine::ui::ContentType::IntegerNumber;
    else if (data.RowKind == GMRow::Kind::FloatField) field->contentType = engine::ui::ContentType::DecimalNumber;
    field->SetTextWithoutNotify(data.Text);
    auto onText = data.OnText;
    field->onValueChanged.AddListener(field, [onText](const std::string& value) {
        if (onText) onText(value);  // a number that does not parse is ignored
    });
}

}  // namespace

void GMManager::Start() {
    // The base popup starts first, then the rows are added to it.
    UIPopUp::Start();
    BuildRows();
}

void GMManager::BuildRows() {
    QFGameConfig* config = QFGameConfig::Instance();
    // Taken by reference, because the rows have to edit the live record and not a copy of it.
    auto& remote = IRemoteConfigHost::Get().RemoteConfigData();
    m_rows = std::make_unique<GMToolRows>(static_cast<IPopUpView&>(*this), remote, config->DebugConfig);
    // The record is the live one; handing it on makes the game read the change.
    m_rows->OnRemoteChanged = [] {
        auto& host = IRemoteConfigHost::Get();
        host.UpdateNewRemoteconfig(host.RemoteConfigData(), false);
    };
    RectTransform* content = m_contentParent.Get();
    // Without a list parent nothing is drawn, but m_rows already exists, so closing still goes
    // through it.
    if (!content) return;
    float y = 0;
    int index = 0;
    for (const GMRow& data : m_rows->Rows()) {
        RectTransform* row = UiFactory::CreateRect("Row" + std::to_string(index++), content);
        // Anchored to both top corners with a width delta of 0, each row is as wide as the list.
        row->SetAnchors({0, 1}, {1, 1});
        row->pivot = {0.5f, 1};
        row->sizeDelta = {0, ROW_HEIGHT};
        // Rows hang down from the top edge: the first at 0, the second at -104, the third at -208.
        row->SetAnchoredPosition({0, -y});
        y += ROW_HEIGHT;
        const bool heading = data.RowKind == GMRow::Kind::Heading;
        Label(row, data.Label, heading);
        if (data.RowKind == GMRow::Kind::Toggle) AddToggle(row, data);
        else if (!heading) AddField(row, data);
    }
    // Only the height changes, to the sum of the rows: three rows give 312.
    content->sizeDelta = {content->sizeDelta.x, y};
}

void GMManager::ClosePopUp(bool hasSound, bool closeByButtonBack) {
    // Before Start there are no rows yet, so the popup then closes directly through the base
    // class.
    if (m_rows) m_rows->ClosePopUp(hasSound, closeByButtonBack);
    else UIPopUp::ClosePopUp(hasSound, closeByButtonBack);
}

}  // namespace Quofen
