// How many times over the tests of killed writers and of several processes
// at once repeat their trials: TALCARDS_STRESS=N in the environment (a
// longer run by hand), else once.
#pragma once

namespace testsupport {

// N of TALCARDS_STRESS when it is a positive number, else 1.
int StressFactor();

}  // namespace testsupport
