// The program folder and its two exchange folders.
#pragma once

#include <string>

namespace core {

// The three folder values, each an absolute path with a trailing "/".
struct ProgramFolders {
  std::string programDir;
  std::string fromBankDir;  // programDir + "FROM_BANK/"
  std::string toBankDir;    // programDir + "TO_BANK/"
};

}  // namespace core
