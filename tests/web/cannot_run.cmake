# Stands in for a test that cannot run here (`reason` says why): under CI (CI=true), which must run
# every test, it fails; elsewhere it prints "skipped: ..." for ctest to count it as skipped.
if("$ENV{CI}" STREQUAL "true")
  message(FATAL_ERROR "cannot run under CI: ${reason}")
endif()
message("skipped: ${reason}")
