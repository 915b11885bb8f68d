#pragma once

#include "engine/core/Behaviour.h"

namespace Quofen::Brevani {

// Base of the components a theme's background carries.
class IThemeControl : public engine::Behaviour {};

} // namespace Quofen::Brevani
