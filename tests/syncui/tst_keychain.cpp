#include "passwords/vaultkey.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "support/testsupport.h"

#include "privatebus.h"
#include "syncui/keychain.h"
#include "syncui/syncconfig.h"
#include "syncui/syncpassword.h"

#include <QtTest>

// The password in the desktop's secret store: a real secret service on a private bus.
class TestKeychain : public QObject
{
    Q_OBJECT
    PrivateBus m_bus;

private slots:
    void initTestCase()
    {
        const QString why = m_bus.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        if (const QString no = m_bus.startSecretService(); !no.isEmpty())
            QSKIP(qPrintable("no secret service to test with: " + no));
        TestSupport::installFreshData();
    }

    void passwordGoesToTheSecretStore()
    {

        SyncConfig a;
        a.server = QUrl("https://dav.example.org/");
        a.user = "anna";
        // The store comes first even while the vault's key could seal it.
        VaultKey::adopt(*VaultKey::generate());
        QCOMPARE(SyncPassword::keep(a, "store-pw-7"), SyncPassword::Where::SecretStore);
        QVERIFY(!IniFile(Paths::settingsFile()).exists("Sync", "password"));
        QString stored, error;
        QCOMPARE(Keychain::read("Quillmere", "anna@https://dav.example.org/", &stored, &error), Keychain::Done);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(stored, QString("store-pw-7"));
        // A later run (nothing in memory, no vault key) finds it there.
        SyncPassword::forgetRun();
        VaultKey::forget();
        QCOMPARE(SyncPassword::find(a), std::optional<QString>("store-pw-7"));
        // Another account has none.
        SyncPassword::forgetRun();
        a.user = "boris";
        QCOMPARE(SyncPassword::find(a), std::nullopt);
        QCOMPARE(Keychain::read("Quillmere", "boris@https://dav.example.org/", &stored), Keychain::NotFound);
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
