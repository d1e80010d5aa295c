# reminder window tests
qm_add_test(ui_crier_editor LABEL crier SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_editor.cpp LIBS qm_crier_ui)
qm_add_test(ui_crier_page LABEL crier SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_page.cpp LIBS qm_crier_ui qm_pagefixture)
