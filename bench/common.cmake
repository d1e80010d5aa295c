add_library(qm_benchdata STATIC ${CMAKE_CURRENT_LIST_DIR}/benchdata.cpp)
target_include_directories(qm_benchdata PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qm_benchdata PUBLIC qm_store)

# qm_add_bench(name SOURCES ... LIBS ...): a benchmark program, and a test that runs it once with --small.
function(qm_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE qm_benchdata ${B_LIBS})
  if(BUILD_TESTING)
    add_test(NAME ${name}_small COMMAND ${QM_TEST_RUNNER} $<TARGET_FILE:${name}> --small)
    set_tests_properties(${name}_small PROPERTIES LABELS bench TIMEOUT 300
      ENVIRONMENT "QM_PROGRAM_DIR=${QM_PROGRAM_DIR}")
  endif()
endfunction()
