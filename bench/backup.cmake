# backup benchmarks
qm_add_bench(bench_backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_backup.cpp LIBS qm_backup_core)
add_dependencies(bench_backup qmcollate)
target_compile_definitions(bench_backup PRIVATE QM_SQLITE_EXTENSION="$<TARGET_FILE:qmcollate>")
