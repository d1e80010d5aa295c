# import of the earlier version's tables
pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET pxlib)
qm_add_bench(bench_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_import.cpp LIBS qm_oldimport PkgConfig::PXLIB)
target_include_directories(bench_import PRIVATE ${PROJECT_SOURCE_DIR}/tests)
