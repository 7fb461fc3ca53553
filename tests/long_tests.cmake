# Read by ctest after the discovered tests: the few that take long by design get a longer limit.
set_tests_properties(ProfileKillTest.ThousandKillsDuringSavesLeaveNoTornProfile
                     PROPERTIES TIMEOUT @QVX_LONG_TEST_TIMEOUT@)
