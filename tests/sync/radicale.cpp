/*
 * Runs a Radicale server as a child process for the sync tests. start() picks a port, writes the
 * users file and the configuration, makes a certificate when TLS is wanted, and ends in launch(),
 * which waits until the port takes a connection. Port and files stay for the object's life, so
 * restart() only has to stop the process and launch it again. Failures travel as text, and an
 * empty string means success.
 */
#include "radicale.h"

#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

bool Radicale::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty();
}

QByteArray runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Not starting, crashing, a nonzero exit code and running past 60 seconds all give the same
    // empty result. So does a program that succeeds silently, which is why makeCertificate() looks
    // for the file instead.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QString makeCertificate(const QString &folder)
{
    // With -nodes the key has no passphrase, so nothing stops to ask for one. Clients that connect
    // by address compare it with the IP entry in subjectAltName.
    runTool(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
             QStringLiteral("-keyout"), folder + QStringLiteral("/key.pem"), QStringLiteral("-out"),
             folder + QStringLiteral("/cert.pem")});
    if (!QFile::exists(folder + QStringLiteral("/cert.pem")))
        return QStringLiteral("openssl could not make a certificate");
    return {};
}

QString Radicale::start(bool tls)
{
    m_tls = tls;
    {
        // Port 0 lets the system choose. The probe closes at the end of this block, which frees
        // the port for the server.
        QTcpServer probe; // a port nobody holds now
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return QStringLiteral("no free port");
        m_port = probe.serverPort();
    }
    QFile users(m_dir.filePath(QStringLiteral("users")));
    if (!users.open(QIODevice::WriteOnly))
        return users.errorString();
    users.write(QByteArray(kUser) + ':' + QByteArray(kPassword) + '\n');
    users.close();
    QString ssl;
    if (tls) {
        if (const QString why = makeCertificate(m_dir.path()); !why.isEmpty())
            return why;
        ssl = QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n")
                  .arg(certificateFile(), m_dir.filePath(QStringLiteral("key.pem")));
    }
    QFile config(m_dir.filePath(QStringLiteral("config")));
    if (!config.open(QIODevice::WriteOnly))
        return config.errorString();
    // The TLS lines at %2 stand before [auth] and so belong to [server]; without TLS they are
    // empty. The last three values go in by one arg() call, so a percent sign in a path is not
    // taken for a placeholder.
    config.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n%2"
                                "[auth]\ntype = htpasswd\nhtpasswd_filename = %3\nhtpasswd_encryption = plain\n"
                                "[storage]\nfilesystem_folder = %4\n"
                                "[rights]\ntype = owner_only\n"
                                "[logging]\nlevel = warning\n")
                     .arg(m_port)
                     .arg(ssl, users.fileName(), m_dir.filePath(QStringLiteral("storage")))
                     .toUtf8());
    config.close();
    return launch();
}

QString Radicale::launch()
{
    const QString config = m_dir.filePath(QStringLiteral("config"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("radicale"), {QStringLiteral("--config"), config});
    if (!m_process.waitForStarted(10000))
        return m_process.errorString();
    // Ready once it takes connections.
    for (int i = 0; i < 200; ++i) {
        // A server that has already ended is reported at once, not after all 200 tries, which can
        // take about 50 seconds at up to 200 ms of connecting and 50 ms of pause each.
        if (m_process.state() != QProcess::Running)
            return QStringLiteral("radicale ended at start");
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_port);
        if (s.waitForConnected(200))
            return {};
        QThread::msleep(50);
    }
    return QStringLiteral("radicale did not take connections");
}

QUrl Radicale::url() const
{
    return QUrl(
        QStringLiteral("%1://127.0.0.1:%2/").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port));
}

Radicale::~Radicale()
{
    stop();
}

void Radicale::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The server gets 5 seconds to end by itself before it is killed. Waiting for the end
        // matters to restart(), which needs the same port again.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString Radicale::restart()
{
    stop();
    return launch();
}
