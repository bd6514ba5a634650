// One QApplication per test program, created on first use.
#pragma once

namespace test {

// Creates the program's QApplication unless one exists already.
void EnsureQtApplication();

}  // namespace test
