# crier benchmarks
add_executable(bench_tray_empty ${CMAKE_CURRENT_LIST_DIR}/bench_tray_empty.cpp)
set_target_properties(bench_tray_empty PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_libraries(bench_tray_empty PRIVATE Qt6::Widgets)
qm_add_bench(bench_tray SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tray.cpp LIBS qm_rirur)
add_dependencies(bench_tray bench_tray_empty Rirur)
target_compile_definitions(bench_tray PRIVATE QM_RIRUR_PATH="$<TARGET_FILE:Rirur>"
  QM_TRAY_EMPTY_PATH="$<TARGET_FILE:bench_tray_empty>")
