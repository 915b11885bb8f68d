/*
 * Gives a list cell its GameObject's transform as a RectTransform, for sizing and placing.
 */
#include "engine/ui/widgets/ListCellView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* ListCellView::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

}  // namespace engine::ui
