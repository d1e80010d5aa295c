// The clear-text password box on a real X display (Xvfb, started here): a selection in it
// never reaches the X primary selection, and the 30-second take-back covers every place
// the program put the password.
#include "passwords/addpass.h"
#include "passwords/secretclipboard.h"

#include "tst_vaultfixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr const char *kChild = "QM_TEST_SELECTION_CHILD";
const QString kSecret = QStringLiteral("Секрет-Пароль-21");

QString primary()
{
    return QGuiApplication::clipboard()->text(QClipboard::Selection);
}
}

class TestVaultSelection : public QObject
{
    Q_OBJECT
    VaultFixture f;

    void onX()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QClipboard *cb = QGuiApplication::clipboard();
        QVERIFY(cb->supportsSelection());
        f.start();
        Settings::current().info = false;
        // An ordinary line edit here does export its selection: the checks below can fail.
        {
            QLineEdit plain;
            plain.setText("обычный текст");
            plain.show();
            QVERIFY(QTest::qWaitForWindowExposed(&plain));
            plain.selectAll();
            QTest::mouseRelease(&plain, Qt::LeftButton);
            QTRY_COMPARE(primary(), QString("обычный текст"));
        }
        cb->clear(QClipboard::Selection);

        PasswordsPage *page = f.showPage();
        struct Pending {
            std::function<void()> fire;
        };
        QList<Pending> timers;
        page->clipboard()->setTimer([&timers](int, std::function<void()> fire) { timers.append({std::move(fire)}); });
        AddPass *editor = page->addPassDialog();
        bool checked = false;
        f.onModal([&](QDialog *) {
            QLineEdit *box = editor->passBox();
            box->setText(kSecret);
            box->setFocus();
            // By the mouse: a drag over the text, a double click on a word.
            const QPoint left(4, box->height() / 2), right(box->width() - 4, box->height() / 2);
            QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, left);
            QTest::mouseMove(box, right);
            box->selectAll();
            QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, right);
            QTest::qWait(50);
            QVERIFY(box->hasSelectedText());
            QVERIFY2(!kSecret.contains(primary()) || primary().isEmpty(), qPrintable(primary()));
            QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, left);
            QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, left);
            // By the keyboard.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
            QTest::qWait(50);
            QVERIFY2(primary().isEmpty() || !kSecret.contains(primary()), qPrintable(primary()));
            // Ctrl+C: through the vault's clipboard, marked and taken back in 30 seconds.
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(f.platform().clipboard, kSecret);
            QVERIFY(f.platform().marked);
            QCOMPARE(timers.size(), 1);
            // Put in the primary selection by any other path while the box holds it: taken
            // back at once.
            cb->setText(kSecret, QClipboard::Selection);
            QTRY_COMPARE(primary(), QString());
            checked = true;
            editor->reject();
        });
        page->addEntry();
        QVERIFY(checked);
        // The editor closed: wherever else the program put it, the 30 seconds take it back.
        cb->setText(kSecret, QClipboard::Selection);
        QCOMPARE(primary(), kSecret);
        QCOMPARE(timers.size(), 1);
        timers.last().fire();
        QCOMPARE(f.platform().clipboard, QString());
        QCOMPARE(f.platform().takenBack, 1);
        QTRY_COMPARE(primary(), QString());
        f.stop();
    }

private slots:
    void passwordBoxExportsNothingToThePrimarySelection()
    {
        if (qEnvironmentVariableIsSet(kChild)) {
            onX();
            return;
        }
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (scripts/deps.sh installs xvfb)");
        QProcess x;
        x.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QVERIFY(x.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(x.canReadLine() || x.state() != QProcess::Running, 20000);
        const QString display = ":" + QString::fromLatin1(x.readLine()).trimmed();
        QVERIFY2(display.size() > 1, qPrintable(QString::fromLocal8Bit(x.readAllStandardError())));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(kChild, "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"passwordBoxExportsNothingToThePrimarySelection"});
        const bool finished = child.waitForFinished(60000);
        const QByteArray out = child.readAll();
        x.terminate();
        x.waitForFinished(5000);
        QVERIFY2(finished, out.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    }
};

QTEST_MAIN(TestVaultSelection)
#include "tst_vaultselection.moc"
