qm_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS qm_mainwindow Qt6::Test)

# Start-up under a real X server: the program against an empty Qt Widgets window.
pkg_check_modules(XCB IMPORTED_TARGET xcb)
if(XCB_FOUND)
  add_executable(bench_startup_empty ${CMAKE_CURRENT_LIST_DIR}/bench_startup_empty.cpp)
  set_target_properties(bench_startup_empty PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(bench_startup_empty PRIVATE Qt6::Widgets)
  qm_add_bench(bench_startup_x11 SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup_x11.cpp LIBS Qt6::Core PkgConfig::XCB qm_platform)
  add_dependencies(bench_startup_x11 bench_startup_empty Quillmere)
  target_compile_definitions(bench_startup_x11 PRIVATE QM_QUILLMERE_PATH="$<TARGET_FILE:Quillmere>"
    QM_EMPTY_WINDOW_PATH="$<TARGET_FILE:bench_startup_empty>")
  if(BUILD_TESTING)
    set_tests_properties(bench_startup_x11_small PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()
