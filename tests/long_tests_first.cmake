# Read by ctest after the discovered tests: the two longest of them start first, so that no core is
# left waiting on one at the end. ctest orders by cost, and a fresh build folder has none measured
# yet; the figures are their seconds under the sanitizers on two cores.
set_tests_properties(
  "ShippedLevels/LongPlayTest.EveryLevelEndsAndTheBoardKeepsItsRulesOnEveryFrame/mission  # GetParam() = mission"
  "ShippedLevels/LongPlayTest.EveryLevelEndsAndTheBoardKeepsItsRulesOnEveryFrame/classic  # GetParam() = classic"
  PROPERTIES COST 120)
