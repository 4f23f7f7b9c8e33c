# The platform layer speaks to the host system: the build takes its POSIX or
# its Windows implementation, and the code both share (the DOS view of names,
# paths and wildcards, the key decoder, the glyph tables) on either.
function(trawl_select_platform_sources sources)
  if(WIN32)
    list(FILTER ${sources} EXCLUDE REGEX
      "/src/platform/(posix_[^/]*|drives|output_writer|terminal_mode|terminal_text)\\.cpp$")
  else()
    list(FILTER ${sources} EXCLUDE REGEX "/src/platform/windows_[^/]*\\.cpp$")
  endif()
  set(${sources} ${${sources}} PARENT_SCOPE)
endfunction()

if(WIN32)
  set(TRAWL_MAIN ${CMAKE_SOURCE_DIR}/src/app/windows_main.cpp)
else()
  set(TRAWL_MAIN ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
endif()
