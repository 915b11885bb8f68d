#pragma once
// The backend client's log lines: every one begins with "[Nakama] ".
#include <string>

#include "engine/core/Log.h"

namespace Quofen::NakamaClient::NakamaLog {

inline void Info(const std::string& line) { engine::Log::Info("[Nakama] " + line); }
inline void Error(const std::string& line) { engine::Log::Error("[Nakama] " + line); }

}  // namespace Quofen::NakamaClient::NakamaLog
