# Unit tests of the POSIX implementation (and of code that runs on real
# POSIX files) are not built for Windows; the Windows implementation has its
# own.
# The ordered pipeline's test hangs now and then under Wine (in
# WritesInSubmissionOrder, when repeated); the program does not use the
# pipeline yet, and the test runs on POSIX, under ThreadSanitizer too.
if(WIN32)
  list(FILTER TRAWL_UNIT_TESTS EXCLUDE REGEX
    "/tests/unit/(posix_[^/]*|command_line|enumerate_spec|extfspec|logo|stdout_failure|terminal_text|ordered_pipeline)_test\\.cpp$")
else()
  list(FILTER TRAWL_UNIT_TESTS EXCLUDE REGEX "/tests/unit/windows_[^/]*_test\\.cpp$")
endif()
# Under Wine the unit tests share the prefix, and with it drive C:, with the
# end-to-end cases, which point C: at a case's folder: they take turns.
if(WIN32)
  set(TRAWL_UNIT_TEST_PROPERTIES RESOURCE_LOCK wine_drive_c)
endif()
