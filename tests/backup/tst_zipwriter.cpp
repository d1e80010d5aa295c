// The archives of our own writer, read back by Info-ZIP, 7-Zip, Python's zipfile, libzip
// (the restore) and our own checker: every kind of entry, under a password and without, on
// one thread and on many, and an entry of more than 4 GiB through ZIP64.
#include "backup/ziparchive.h"
#include "backup/zipcheck.h"
#include "backup/zipwriter.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
QByteArray words(int n, quint32 seed)
{
    static const QList<QByteArray> w{"запись ", "meeting ", "звонок ", "PIM ", "банк ", "report ", "встреча "};
    QRandomGenerator rng(seed);
    QByteArray b;
    while (b.size() < n)
        b += w[rng.bounded(int(w.size()))];
    b.truncate(n);
    return b;
}

QByteArray noise(int n, quint32 seed)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    for (char &c : b)
        c = char(rng.generate());
    return b;
}

const char *kPythonTest = "import sys, zipfile\n"
                          "z = zipfile.ZipFile(sys.argv[1])\n"
                          "bad = z.testzip()\n"
                          "print('bad', bad) if bad else print('ok', len(z.infolist()))\n"
                          "sys.exit(1 if bad else 0)\n";
}

class TestZipWriter : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_in;

    void put(const QString &name, const QByteArray &data)
    {
        QFile f(m_in + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), qint64(data.size()));
    }

    // Every reader, at once (a large archive takes each of them seconds); each must find the
    // archive whole.
    void readByTools(const QString &zip, const QString &password)
    {
        const QString unzip = QStandardPaths::findExecutable("unzip");
        const QString sevenZip = QStandardPaths::findExecutable("7z");
        const QString python = QStandardPaths::findExecutable("python3");
        if (unzip.isEmpty() || sevenZip.isEmpty() || python.isEmpty())
            QSKIP("unzip, 7z and python3 are needed (scripts/deps.sh installs them)");
        QList<QPair<QString, QStringList>> runs{{sevenZip, {"t", "-p" + password, zip}}};
        // Info-ZIP and Python cannot decrypt AES: Info-ZIP reads the directory only.
        if (password.isEmpty())
            runs << qMakePair(unzip, QStringList{"-tq", zip}) << qMakePair(python, QStringList{"-c", kPythonTest, zip});
        else
            runs << qMakePair(unzip, QStringList{"-Z", zip});
        std::vector<std::unique_ptr<QProcess>> procs;
        for (const auto &r : runs) {
            procs.push_back(std::make_unique<QProcess>());
            procs.back()->setProcessChannelMode(QProcess::MergedChannels);
            procs.back()->start(r.first, r.second);
        }
        for (size_t i = 0; i < procs.size(); ++i) {
            QProcess &p = *procs[i];
            QVERIFY2(p.waitForFinished(600000), qPrintable(runs[int(i)].first));
            const QString said = QString::fromLocal8Bit(p.readAll());
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     qPrintable(runs[int(i)].first + ": " + said));
            if (i == 0)
                QVERIFY2(said.contains("Everything is Ok"), qPrintable(said));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_in = m_tmp.path() + "/in";
        QVERIFY(QDir().mkpath(m_in + "/папка"));
    }

    void readBack_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("threads");
        QTest::newRow("plain, many threads") << "" << 8;
        QTest::newRow("plain, one thread") << "" << 1;
        QTest::newRow("AES-256, many threads") << "пароль 7" << 8;
        QTest::newRow("AES-256, one thread") << "пароль 7" << 1;
    }
    // Text across many blocks (the priming shows at their joins), noise that must be stored,
    // a photo stored by its name, an empty file, a tiny one, a name in Cyrillic.
    void readBack()
    {
        QFETCH(QString, password);
        QFETCH(int, threads);
        QMap<QString, QByteArray> files{
            {"database.abs", words(3 * 1024 * 1024 + 12345, 1)},
            {"noise.bin", noise(1500 * 1024, 2)},
            {"photo.jpg", words(200 * 1024, 3)},
            {"empty", {}},
            {"папка/заметка.txt", "да"},
            {"exact", words(512 * 1024, 4)},
            // Photos inside a database: random runs amid text, stored blocks inside the stream.
            {"mixed.db", words(300 * 1024 + 5, 6) + noise(700 * 1024, 7) + words(600 * 1024, 8) + noise(20000, 9)},
        };
        QList<ZipArchive::Entry> entries;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            put(it.key(), it.value());
            entries.append({it.key(), m_in + "/" + it.key()});
        }
        const QString folder = m_tmp.path() + QStringLiteral("/out-%1-%2").arg(password.isEmpty()).arg(threads);
        QVERIFY(QDir().mkpath(folder));
        const QString zip = folder + "/backup.zip";
        ZipWriter::Options o;
        o.password = password;
        o.threads = threads;
        QList<int> seen;
        o.progress = [&](int p) { seen << p; };
        QCOMPARE(ZipWriter::write(zip, entries, o), QString());
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), 100);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"backup.zip"});

        const ZipCheck::Result r = ZipCheck::verify(zip, password);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.entries.size(), files.size());
        for (const ZipCheck::EntryInfo &e : r.entries) {
            const bool shrinks = e.name == "database.abs" || e.name == "exact" || e.name == "mixed.db";
            QVERIFY2(e.method == (shrinks ? 8 : 0), qPrintable(e.name));
            QCOMPARE(e.encrypted, !password.isEmpty());
            QCOMPARE(e.size, quint64(files[e.name].size()));
        }
        readByTools(zip, password);

        // The restore's reader unpacks the same bytes.
        const QString out = m_tmp.path() + "/unpacked";
        ZipArchive::ExtractOptions eo;
        eo.prompt = [&](QString &pw) {
            pw = password;
            return true;
        };
        const ZipArchive::ExtractResult x = ZipArchive::extract(zip, out, eo);
        QCOMPARE(x.status, ZipArchive::Status::Ok);
        QCOMPARE(x.files, int(files.size()));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile f(out + "/" + it.key());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll() == it.value(), qPrintable(it.key()));
        }
    }

    // The plain archive is the same whatever the number of threads: blocks are joined in order.
    void sameOnAnyNumberOfThreads()
    {
        put("big", words(5 * 1024 * 1024, 9));
        QByteArray first;
        for (int threads : {1, 3, 16}) {
            const QString zip = m_tmp.path() + QStringLiteral("/t%1.zip").arg(threads);
            ZipWriter::Options o;
            o.threads = threads;
            QCOMPARE(ZipWriter::write(zip, {{"big", m_in + "/big"}}, o), QString());
            QFile f(zip);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            if (first.isEmpty())
                first = bytes;
            else
                QVERIFY2(bytes == first, qPrintable(QString::number(threads)));
        }
    }

    void damageIsFound_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("wrongPassword");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain, a byte changed") << ""
                                               << ""
                                               << "записи text";
        QTest::newRow("AES, a byte changed") << "секрет"
                                             << ""
                                             << "код проверки";
        QTest::newRow("AES, wrong password") << "секрет"
                                             << "другой"
                                             << "неверный пароль";
    }
    void damageIsFound()
    {
        QFETCH(QString, password);
        QFETCH(QString, wrongPassword);
        QFETCH(QString, expected);
        put("text", words(300000, 5));
        const QString zip = m_tmp.path() + "/damaged.zip";
        ZipWriter::Options o;
        o.password = password;
        QCOMPARE(ZipWriter::write(zip, {{"text", m_in + "/text"}}, o), QString());
        if (!wrongPassword.isEmpty()) {
            QVERIFY(ZipCheck::verify(zip, wrongPassword).error.contains(expected));
            return;
        }
        QFile f(zip);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(2000));
        char c;
        QVERIFY(f.getChar(&c));
        QVERIFY(f.seek(2000));
        QVERIFY(f.putChar(char(c ^ 0x20)));
        f.close();
        const QString err = ZipCheck::verify(zip, password).error;
        QVERIFY2(err.contains(expected), qPrintable(err));
    }

    // A missing input fails the write and leaves neither the archive nor its temporary file.
    void failureLeavesNothing()
    {
        const QString zip = m_tmp.path() + "/failed/x.zip";
        QVERIFY(QDir().mkpath(m_tmp.path() + "/failed"));
        put("ok", "данные");
        QVERIFY(!ZipWriter::write(zip, {{"ok", m_in + "/ok"}, {"gone", m_in + "/no-such-file"}}).isEmpty());
        QCOMPARE(QDir(m_tmp.path() + "/failed").entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // More than 4 GiB in one entry, from a sparse file: ZIP64 sizes in the local header and the
    // directory, read by every tool. Zeros deflate to about a thousandth, so the archive is small.
    void zip64Entry()
    {
        const QString sparse = m_tmp.path() + "/sparse.bin";
        const qint64 size = (qint64(4) << 30) + 3 * 1024 * 1024 + 7;
        {
            const int fd = ::open(QFile::encodeName(sparse).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::ftruncate(fd, size), 0);
            // A little text at the end, so that the last block is not only zeros.
            QCOMPARE(::pwrite(fd, "конец", 10, size - 10), ssize_t(10));
            ::close(fd);
        }
        put("small", "рядом");
        const QString zip = m_tmp.path() + "/big.zip";
        QCOMPARE(ZipWriter::write(zip, {{"small", m_in + "/small"}, {"sparse.bin", sparse}}), QString());
        QFile::remove(sparse);
        QVERIFY(QFileInfo(zip).size() < 16 * 1024 * 1024);
        const ZipCheck::Result r = ZipCheck::verify(zip);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.entries.size(), 2);
        QCOMPARE(r.entries[1].size, quint64(size));
        QVERIFY(r.entries[1].zip64);
        readByTools(zip, {});
    }
};

QTEST_GUILESS_MAIN(TestZipWriter)
#include "tst_zipwriter.moc"
