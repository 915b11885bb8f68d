#pragma once
// Every flag the executable knows, one row each: the command line is checked
// against this table and --help is written from it.
#include <span>

#include "engine/platform/CommandLine.h"

namespace tessiro::app {

std::span<const engine::FlagRule> CommandLineFlags();

}  // namespace tessiro::app
