#pragma once

namespace TestSupport {

// How long a test may wait in real time for something another thread or process does, in
// milliseconds: the budget written for a normal build, stretched by the factor in
// ORTHOVA_TEST_TIME_SCALE for builds that run slower (scripts/test-sanitizers sets it). Every
// wait of the test support goes through it.
int timeBudget(int milliseconds);

}  // namespace TestSupport
