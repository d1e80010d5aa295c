#include "passwords/vaultkey.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "support/testsupport.h"

#include "privatebus.h"
#include "syncui/keychain.h"
#include "syncui/syncconfig.h"
#include "syncui/syncpassword.h"

#include <QtTest>

// Where no secret store answers: sealed with the vault's key while one is open, else kept for
// the run only. The bus is a private one with no secret service on it.
class TestSyncPassword : public QObject
{
    Q_OBJECT
    PrivateBus m_bus;
    SyncConfig m_account;

    static QByteArray settingsBytes()
    {
        QFile f(Paths::settingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool mapped(const char *what)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(what);
    }

private slots:
    void initTestCase()
    {
        const QString why = m_bus.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        TestSupport::installFreshData();
        m_account.server = QUrl("http://127.0.0.1:5232/");
        m_account.user = "anna";
    }

    void init()
    {
        SyncPassword::forgetRun();
        VaultKey::forget();
        IniFile ini(Paths::settingsFile());
        ini.remove("Sync", "password");
        QVERIFY(ini.sync());
    }

    // The secret store's module is opened by the first question, not before.
    void secretStoreOpenedAtFirstUseAndSilentHere()
    {
        QVERIFY(!mapped("qm_keychain") && !mapped("qt6keychain"));
        QString password, error;
        QCOMPARE(Keychain::read("Quillmere", "nobody@nowhere", &password, &error), Keychain::NoStore);
        QVERIFY2(Keychain::moduleError().isEmpty(), qPrintable(Keychain::moduleError()));
        QVERIFY(mapped("qm_keychain"));
    }

    void sealedWhileStartupPasswordIsSet()
    {
        VaultKey::adopt(*VaultKey::generate());
        QCOMPARE(SyncPassword::keep(m_account, "pw-Ключ-42"), SyncPassword::Where::Sealed);
        const QByteArray file = settingsBytes();
        QVERIFY(file.contains("[Sync]"));
        QVERIFY(!file.contains("pw-") && !file.contains(QString("Ключ").toUtf8()));
        QVERIFY(!IniFile(Paths::settingsFile()).readString("Sync", "password", {}).isEmpty());
        // A later run with the same key opens it.
        SyncPassword::forgetRun();
        QCOMPARE(SyncPassword::find(m_account), std::optional<QString>("pw-Ключ-42"));
        // A run that could not open the vault's key has nothing: it asks.
        SyncPassword::forgetRun();
        VaultKey::forget();
        QCOMPARE(SyncPassword::find(m_account), std::nullopt);
    }

    void keptForTheRunOnlyWithoutStartupPassword()
    {
        // A sealed copy from an earlier run goes once nothing can seal the new one.
        VaultKey::adopt(*VaultKey::generate());
        SyncPassword::keep(m_account, "older");
        VaultKey::forget();
        QCOMPARE(SyncPassword::keep(m_account, "plain-pw"), SyncPassword::Where::Memory);
        QVERIFY(!settingsBytes().contains("plain-pw"));
        QVERIFY(!IniFile(Paths::settingsFile()).exists("Sync", "password"));
        QCOMPARE(SyncPassword::find(m_account), std::optional<QString>("plain-pw"));
        SyncConfig other = m_account; // the run's password is that account's alone
        other.user = "boris";
        QCOMPARE(SyncPassword::find(other), std::nullopt);
        SyncPassword::forgetRun(); // the next run
        QCOMPARE(SyncPassword::find(m_account), std::nullopt);
    }

    // A value in the clear planted in the file is never taken for the password.
    void clearTextInTheFileIsNotAPassword()
    {
        VaultKey::adopt(*VaultKey::generate());
        IniFile ini(Paths::settingsFile());
        ini.writeString("Sync", "password", "planted");
        QVERIFY(ini.sync());
        QCOMPARE(SyncPassword::find(m_account), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSyncPassword)
#include "tst_syncpassword.moc"
