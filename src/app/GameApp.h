#pragma once
// The executable's life: read the command line, open a window or an
// offscreen surface, load the first scene and run frames.
#include <string>
#include <vector>

namespace tessiro::app {

// Returns the process exit code.
int Run(const std::vector<std::string>& args);
std::string Usage();

}  // namespace tessiro::app
