qm_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS qm_mainwindow Qt6::Test)
