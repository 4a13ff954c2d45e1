#pragma once
// Where the running program's own file lies, whether it was started by path, through $PATH or
// by a link: the game finds what it installs beside itself (assets, the video decoder) from it.

#include <filesystem>

namespace platform {

// The folder of the program's file; empty where the system does not say (no /proc).
std::filesystem::path programFolder();

}  // namespace platform
