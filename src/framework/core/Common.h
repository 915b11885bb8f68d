#pragma once
// The older name of the logging façade; same calls, same behaviour.
#include "framework/core/QFLog.h"

namespace Quofen {

class Common : public QFLog {};

}  // namespace Quofen
