#pragma once
// An empty cell of the home scroll lists (spacing rows).
#include "engine/ui/widgets/ListCellView.h"

namespace Quofen::Tessiro::UI {

class UIHomeItemEmpty : public engine::ui::ListCellView {};

}  // namespace Quofen::Tessiro::UI
