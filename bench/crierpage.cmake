# reminder page benchmarks
qm_add_bench(bench_crierpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_crierpage.cpp LIBS qm_crier_ui Qt6::Test)
