# Unit tests of the POSIX implementation (and of code that runs on real
# POSIX files) are not built for Windows; the Windows implementation has its
# own.
if(WIN32)
  list(FILTER TRAWL_UNIT_TESTS EXCLUDE REGEX
    "/tests/unit/(posix_[^/]*|command_line|enumerate_spec|extfspec|logo|stdout_failure|terminal_text)_test\\.cpp$")
else()
  list(FILTER TRAWL_UNIT_TESTS EXCLUDE REGEX "/tests/unit/windows_[^/]*_test\\.cpp$")
endif()
