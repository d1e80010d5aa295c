# notebook benchmarks
qm_add_bench(bench_notebook SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_notebook.cpp LIBS qm_mainwindow Qt6::Test)
