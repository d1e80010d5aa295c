# internet links and programs/documents page benchmarks
qm_add_bench(bench_links SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_links.cpp LIBS qm_links Qt6::Test)
