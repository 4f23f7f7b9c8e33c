# End-to-end cases and console cases of trawl.exe under Wine. They share one
# Wine prefix whose drive C: they point at each case's folder in turn, so
# they run one at a time.
add_executable(trawl_launch tools/windows_launch.cpp)
target_link_options(trawl_launch PRIVATE -municode)
add_dependencies(trawl trawl_launch)
set(TRAWL_WINE_RUNNER ${CMAKE_SOURCE_DIR}/tests/e2e/run_cases.py)
file(GLOB TRAWL_E2E_CASES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/cases/*.cases)
foreach(case_file ${TRAWL_E2E_CASES})
  get_filename_component(case_name ${case_file} NAME_WE)
  add_test(NAME e2e.${case_name}
    COMMAND ${Python3_EXECUTABLE} ${TRAWL_WINE_RUNNER} --windows $<TARGET_FILE:trawl_launch>
            --trawl $<TARGET_FILE:trawl> ${case_file})
  set_tests_properties(e2e.${case_name} PROPERTIES RESOURCE_LOCK wine_drive_c TIMEOUT 600)
endforeach()

set(TRAWL_CONSOLE_DRIVER ${CMAKE_SOURCE_DIR}/tests/terminal/run_windows_console_tests.py)
if(EXISTS ${TRAWL_CONSOLE_DRIVER})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRAWL_CONSOLE_DRIVER})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${TRAWL_CONSOLE_DRIVER} --list
    OUTPUT_VARIABLE TRAWL_CONSOLE_CASES OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" TRAWL_CONSOLE_CASES "${TRAWL_CONSOLE_CASES}")
  foreach(console_case ${TRAWL_CONSOLE_CASES})
    add_test(NAME console.${console_case}
      COMMAND ${Python3_EXECUTABLE} ${TRAWL_CONSOLE_DRIVER}
              --trawl $<TARGET_FILE:trawl> ${console_case})
    set_tests_properties(console.${console_case} PROPERTIES RESOURCE_LOCK wine_drive_c TIMEOUT 120)
  endforeach()
endif()
