// The program folder's tables copied into a scratch folder, for an import
// that reports what it would do and writes nothing where it matters.
#pragma once

#include <string>

namespace cli {

// A new folder under the system's temporary folder holding a copy of every
// table file (*.dbf) of programDir, made while the folder's import lock is
// held so that no import of another copy is half-way meanwhile; removed with
// its content when the object goes. Nothing of programDir is changed.
// Throws exchange::ExchangeError (Russian) when the copy cannot be made, and
// core::AllocationBusy when another copy imports past the import's wait.
class ScratchProgramFolder {
 public:
  explicit ScratchProgramFolder(const std::string& programDir);
  ~ScratchProgramFolder();
  ScratchProgramFolder(const ScratchProgramFolder&) = delete;
  ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;

  // The scratch folder, absolute, with a trailing "/".
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace cli
