# addresses benchmarks
qm_add_bench(bench_addresses SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_addresses.cpp LIBS qm_mainwindow Qt6::Test)
