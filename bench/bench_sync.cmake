# sync with a calendar and address book server (Radicale on 127.0.0.1), vdirsyncer beside it
qm_add_bench(bench_sync SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_sync.cpp ${PROJECT_SOURCE_DIR}/tests/sync/radicale.cpp
  ${PROJECT_SOURCE_DIR}/tests/sync/seconddevice.cpp LIBS qm_sync Qt6::Network)
target_include_directories(bench_sync PRIVATE ${PROJECT_SOURCE_DIR}/tests/sync)
