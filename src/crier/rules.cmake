add_library(qm_crier_rules STATIC ${CMAKE_CURRENT_LIST_DIR}/rules.cpp ${CMAKE_CURRENT_LIST_DIR}/birthdays.cpp)
target_link_libraries(qm_crier_rules PUBLIC qm_store)
