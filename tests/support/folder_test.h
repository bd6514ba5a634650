// The fixture of tests that each want a fresh, empty folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace testsupport {

class FolderTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  const std::filesystem::path& dir_ = folder_.Path();
};

}  // namespace testsupport
