# the password vault
qm_add_test(tst_vaultpage LABEL passwords SOURCES tst_vaultpage.cpp tst_vaultfixture.h LIBS qm_passwords)
qm_add_test(tst_vaultaddpass LABEL passwords SOURCES tst_vaultaddpass.cpp tst_vaultfixture.h LIBS qm_passwords)
qm_add_test(tst_vaultlinks LABEL passwords SOURCES tst_vaultlinks.cpp tst_vaultfixture.h LIBS qm_passwords)
qm_add_test(tst_vaultclipboard LABEL passwords SOURCES tst_vaultclipboard.cpp LIBS qm_passwords)
qm_add_test(tst_vaultwindow LABEL passwords SOURCES tst_vaultwindow.cpp tst_vaultfixture.h LIBS qm_mainwindow PkgConfig::SQLITE3)
qm_add_test(tst_vaultlock LABEL passwords SOURCES tst_vaultlock.cpp tst_vaultfixture.h LIBS qm_passwords qm_backup_core Qt6::DBus)
qm_add_test(tst_vaultkeepass LABEL passwords SOURCES tst_vaultkeepass.cpp tst_vaultfixture.h LIBS qm_passwords)
qm_add_test(tst_vaultstrength LABEL passwords SOURCES tst_vaultstrength.cpp tst_vaultfixture.h LIBS qm_passwords)
