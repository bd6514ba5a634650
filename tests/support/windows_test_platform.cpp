// Linked into every Windows test program: window tests run with the offscreen
// platform, as elsewhere, but wine hands a program none of the QT_* variables
// CTest sets, so the program sets it itself before any QApplication exists.
#include <cstdlib>

namespace {

const bool kOffscreen = [] {
  if (!std::getenv("QT_QPA_PLATFORM")) _putenv_s("QT_QPA_PLATFORM", "offscreen");
  return true;
}();

}  // namespace
