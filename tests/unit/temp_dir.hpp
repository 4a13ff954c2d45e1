#pragma once
// A scratch folder of the running test alone: ctest runs tests as parallel processes, so a
// shared name would let one test delete another's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path uniqueTempPath(const std::string& label) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "td_" + label + "_" + std::to_string(::getpid());
  if (test) name += std::string("_") + test->test_suite_name() + "_" + test->name();
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace testing_support
