# report benchmarks
qm_add_bench(bench_reports SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reports.cpp LIBS qm_reports)
