# backup benchmarks
qm_add_bench(bench_backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_backup.cpp LIBS qm_backup_core)
