/*
 * Assembles UI objects from smaller builders: CreateRect makes the object, CreateImage and
 * CreateText add a graphic, and panels, buttons and progress bars combine those. Parents are made
 * before their children, and layout is set through anchors, so composites follow later changes to
 * their root's size. Where a decorative layer lies over or around a control, its raycastTarget is
 * turned off so that it takes no presses itself.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace engine::ui {

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder, float match) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    return canvas;
}

RectTransform* UiFactory::CreateRect(const std::string& name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
}

RectTransform* UiFactory::CreateFill(const std::string& name, Transform* parent) {
    RectTransform* rt = CreateRect(name, parent);
    rt->Stretch();
    return rt;
}

ScrollRect* UiFactory::CreateScrollView(const std::string& name, Transform* parent, bool vertical) {
    RectTransform* view = CreateFill(name, parent);
    // Clear rather than absent: a press between two rows still starts a drag.
    view->gameObject()->AddComponent<Image>()->color = Color::Hex(0xFFFFFF, 0.0f);
    // The mask sits on the view, above the content, so rows are clipped to the view however long
    // the content grows.
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    RectTransform* content = CreateRect("Content", view);
    if (vertical) {
        // Both anchors lie on the view's top edge: the width follows the view, while the height
        // comes from sizeDelta.y alone. With the pivot at the top, added height extends downward
        // and the first row stays put.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
    } else {
        // The same turned sideways: height follows the view, and width grows rightward from the
        // left edge.
        content->SetAnchors({0, 0}, {0, 1});
        content->pivot = {0, 0.5f};
    }
    // Replaces the default 100 x 100, which would make the content 100 wider than the view on the
    // stretched axis.
    content->sizeDelta = {0, 0};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    return scroll;
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, const std::string& spritePath, Color color,
                              Vector2 size) {
    RectTransform* rt = CreateRect(name, parent);
    rt->sizeDelta = size;
    auto* img = rt->gameObject()->AddComponent<Image>();
    // Without a path no sprite is set, and the image is left with its colour and size.
    if (!spritePath.empty()) img->SetSprite(spritePath);
    img->color = color;
    return img;
}

Image* UiFactory::CreateSliced(const std::string& name, Transform* parent, const std::string& spritePath, Color color,
                               Vector2 size) {
    Image* img = CreateImage(name, parent, spritePath, color, size);
    img->type = ImageType::Sliced;
    return img;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Color color, FontStyle style, TextAnchor alignment, Vector2 size) {
    RectTransform* rt = CreateRect(name, parent);
    rt->sizeDelta = size;
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->fontStyle = style;
    t->alignment = alignment;
    return t;
}

RectTransform* UiFactory::CreatePanel(const std::string& name, Transform* parent, Vector2 size, Color color) {
    RectTransform* root = CreateRect(name, parent);
    root->sizeDelta = size;
    Image* shadow = CreateSliced("Shadow", root, UiArt::PANEL_SHADOW, UiStyle::SHADOW, {0, 0});
    auto* srt = shadow->rectTransform();
    // Negative margins let the shadow stick out by 20 on each side. The drop is added at the top
    // and taken off at the bottom, which moves the shadow down without resizing it: a drop of 8
    // would leave 12 showing above and 28 below.
    srt->Stretch(-20, -20, -20 + UiStyle::SHADOW_DROP, -20 - UiStyle::SHADOW_DROP);
    // The overhang lies outside the panel and mustn't catch presses there.
    shadow->raycastTarget = false;
    Image* face = CreateSliced("Background", root, UiArt::PANEL, color, {0, 0});
    face->rectTransform()->Stretch();
    return root;
}

Color UiFactory::StyleColor(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Primary: return UiStyle::PRIMARY;
        case ButtonStyle::Secondary: return UiStyle::SECONDARY;
        case ButtonStyle::Gold: return UiStyle::GOLD;
        case ButtonStyle::Light: return Color::Hex(0xEDEDF5);
        case ButtonStyle::Dark: return Color::Hex(0x2B2E52);
    }
    // Reached only by a value outside the enum, for instance one cast from an integer.
    return UiStyle::PRIMARY;
}

// Light and gold faces take the panel text colour; the other styles take the one for dark
// backgrounds.
Color UiFactory::StyleLabelColor(ButtonStyle s) {
    return s == ButtonStyle::Light || s == ButtonStyle::Gold ? UiStyle::TEXT_ON_PANEL : UiStyle::TEXT_ON_DARK;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& label, ButtonStyle style,
                                Vector2 size) {
    Color face = StyleColor(style);
    // The object's own image is the darker bottom edge; the face sits on it.
    Image* edge = CreateSliced(name, parent, UiArt::PILL, UiStyle::Darker(face, 0.22f), size);
    RectTransform* rt = edge->rectTransform();
    Image* top = CreateSliced("Face", rt, UiArt::PILL, face, {0, 0});
    // The bottom margin holds the face short of the object's lower edge, and the darker image
    // shows through in that strip.
    top->rectTransform()->Stretch(0, 0, 0, UiStyle::BUTTON_EDGE);
    // Presses are left to the edge image, which covers the whole button and shares its object with
    // the Button.
    top->raycastTarget = false;
    int textSize = size.y >= UiStyle::BUTTON_LARGE ? UiStyle::BUTTON_TEXT : UiStyle::CAPTION + 4;
    Text* text = CreateText("Label", top->rectTransform(), label, textSize, StyleLabelColor(style), FontStyle::Bold,
                            TextAnchor::MiddleCenter);
    text->rectTransform()->Stretch(UiStyle::TEXT_INSET, UiStyle::TEXT_INSET, 0, 0);
    // A long label shrinks from textSize towards SMALL before it spills out. The maximum has to be
    // set as well, as its default of 40 would otherwise decide the size whatever textSize says.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = UiStyle::SMALL;
    text->resizeTextMaxSize = textSize;
    auto* b = rt->gameObject()->AddComponent<Button>();
    // Names the face for tinting; left empty, the control would fall back to the graphic on its
    // own object, the edge. The pressed shrink applies to the whole object either way.
    b->targetGraphic = top;
    return b;
}

Button* UiFactory::CreateIconButton(const std::string& name, Transform* parent, IconGlyph glyph, float d,
                                    Color background, Color iconColor) {
    Image* bg = CreateImage(name, parent, UiArt::CIRCLE, background, {d, d});
    // The icon takes half the diameter, so a 96 button holds a 48 icon, and presses on it go to
    // the circle.
    CreateIcon("Icon", bg->rectTransform(), glyph, d * 0.5f, iconColor)->raycastTarget = false;
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    return b;
}

Image* UiFactory::CreateIcon(const std::string& name, Transform* parent, IconGlyph glyph, float size, Color color) {
    Image* img = CreateImage(name, parent, UiArt::IconPath(glyph), color, {size, size});
    img->preserveAspect = true;
    return img;
}

Image* UiFactory::CreateVeil(Transform* parent, Color color) {
    Image* veil = CreateImage("Veil", parent, "", color);
    // Stretching replaces the default fixed size, so the veil follows its parent when that is
    // resized.
    veil->rectTransform()->Stretch();
    return veil;
}

ProgressBar UiFactory::CreateProgressBar(const std::string& name, Transform* parent, Vector2 size, Color fill,
                                         Color track) {
    ProgressBar bar;
    bar.track = CreateSliced(name, parent, UiArt::PILL, track, size);
    // The track is the root object itself, so moving or resizing root carries the fill along.
    bar.root = bar.track->rectTransform();
    bar.track->raycastTarget = false;
    Image* f = CreateImage("Fill", bar.root, UiArt::PILL, fill, {0, 0});
    // The fill spans the full track and fillAmount decides how much of it shows, so progress never
    // squeezes the pill's shape. It starts at 0, an empty bar.
    f->rectTransform()->Stretch();
    f->type = ImageType::Filled;
    f->fillMethod = FillMethod::Horizontal;
    f->fillAmount = 0;
    f->raycastTarget = false;
    bar.fill = f;
    return bar;
}

}  // namespace engine::ui
