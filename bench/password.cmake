qm_add_bench(bench_password SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_password.cpp LIBS qm_passwords)
