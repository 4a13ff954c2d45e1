/*
 * Follows the /proc/self/exe link and drops the file name; a failed read gives an empty path, not
 * an exception.
 */
#include "platform/program_folder.hpp"

#include <system_error>

namespace platform {

std::filesystem::path programFolder() {
  std::error_code failed;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::filesystem::path{} : program.parent_path();
}

}  // namespace platform
