/*
 * Reads a repeat count from the environment, falling back to one.
 */
#include "tests/support/stress.h"

#include <cstdlib>

namespace testsupport {

int StressFactor() {
  const char* text = std::getenv("TALCARDS_STRESS");
  const int n = text ? std::atoi(text) : 1;
  return n > 0 ? n : 1;
}

}  // namespace testsupport
