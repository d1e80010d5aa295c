# password vault benchmarks
qm_add_bench(bench_vault SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_vault.cpp LIBS qm_mainwindow Qt6::Test)
