add_library(qm_crier_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/crierpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/addrecordmess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filtercrier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/criertyday.cpp)
target_link_libraries(qm_crier_ui PUBLIC qm_ui qm_crier_rules qm_reports)
