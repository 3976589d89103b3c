# tav_program(<name> [COMMAND_LINE] SOURCES ... [LIBS ...])
# Declares one program of the suite. Its entry function is tav::<name>::run(tav::Context&),
# registered under the upper-case name (TAVMENU) by the generated registry in app/.
# COMMAND_LINE: the program also has tav::<name>::run_command_line(), which the executable
# calls instead when it is started under the program's name with arguments.
function(tav_program name)
  cmake_parse_arguments(P "COMMAND_LINE" "" "SOURCES;LIBS" ${ARGN})
  add_library(prog_${name} STATIC ${P_SOURCES})
  target_link_libraries(prog_${name} PUBLIC ${P_LIBS})
  set_property(GLOBAL APPEND PROPERTY TAV_PROGRAMS ${name})
  if(P_COMMAND_LINE)
    set_property(GLOBAL APPEND PROPERTY TAV_COMMAND_LINE_PROGRAMS ${name})
  endif()
endfunction()

# tav_test(<name> SOURCES ... LIBS ...): one GoogleTest executable under CTest.
function(tav_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TAV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TAVRENNA_TEST=1")
endfunction()
