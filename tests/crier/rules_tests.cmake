# rules and Rirur tests
qm_add_test(rules_tst LABEL crier SOURCES ${CMAKE_CURRENT_LIST_DIR}/rules_tst.cpp LIBS qm_crier_rules)
qm_add_test(tray_tick_tst LABEL crier SOURCES ${CMAKE_CURRENT_LIST_DIR}/tray_tick_tst.cpp LIBS qm_rirur)
# Waits for the real first tick, 59 seconds after start.
qm_add_test(tray_program_tst LABEL crier TIMEOUT 240 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tray_program_tst.cpp LIBS qm_rirur)
add_dependencies(tray_program_tst Rirur)
qm_add_test(tray_box_tst LABEL crier SOURCES ${CMAKE_CURRENT_LIST_DIR}/tray_box_tst.cpp LIBS qm_rirur)
# Under Xvfb and openbox, started by the test itself.
qm_add_test(tray_focus_tst LABEL crier TIMEOUT 120 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tray_focus_tst.cpp LIBS qm_rirur)
# On a private session bus (dbus-daemon), started by the test itself.
qm_add_test(tray_notify_tst LABEL crier SOURCES ${CMAKE_CURRENT_LIST_DIR}/tray_notify_tst.cpp LIBS qm_rirur)
