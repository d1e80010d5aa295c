#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A Radicale server of the test's own on 127.0.0.1 at a free port, with its storage and
// users file in a temporary folder; stopped when it goes out of scope.
class Radicale
{
public:
    static constexpr const char *kUser = "anna";
    static constexpr const char *kPassword = "s3cret-pw";

    ~Radicale();
    // Empty when started, else why not (the test skips or fails with it).
    QString start(bool tls = false);
    // Stopped as a server that goes away would be; started again at the same address with the
    // same storage.
    void stop();
    QString restart();
    QUrl url() const; // http(s)://127.0.0.1:port/
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    static bool available();

private:
    QString launch();
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_tls = false;
};

// A key and a self-signed certificate for 127.0.0.1 (key.pem, cert.pem) in the folder; empty
// when made, else why not.
QString makeCertificate(const QString &folder);

// Runs a program to its end; its standard output, or empty when it failed.
QByteArray runTool(const QString &program, const QStringList &args);
