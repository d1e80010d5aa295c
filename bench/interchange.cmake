# exchange with other programs
qm_add_bench(bench_interchange SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_interchange.cpp LIBS qm_interchange qm_testsupport)
