/*
 * Plays a scripted HTTP server on a free loopback port. Each accepted socket collects its bytes
 * until a request is whole; that request goes to the answer function, and the result is written
 * back, at once or after the delay. It has no thread of its own: it answers only while the event
 * loop of the thread it lives in runs. Requests on one socket share nothing but the bytes left
 * over in its "got" property.
 */
#pragma once
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>

// A server of the test's own: each request (head and body read whole) gets the answer the
// function gives for it, followed by `more` again and again until the client hangs up
// when `more` is given. An empty answer is no answer at all. With a certificate it speaks TLS.
class TinyServer : public QObject
{
public:
    using Answer = std::function<QByteArray(const QByteArray &request)>;
    explicit TinyServer(Answer answer, QByteArray more = {}, const QString &tlsFolder = {})
        : m_answer(std::move(answer)), m_more(std::move(more))
    {
        if (!tlsFolder.isEmpty()) {
            auto *tls = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            QFile cert(tlsFolder + QStringLiteral("/cert.pem")), key(tlsFolder + QStringLiteral("/key.pem"));
            QVERIFY(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
            config.setLocalCertificate(QSslCertificate(cert.readAll()));
            config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
            tls->setSslConfiguration(config);
            m_server = tls;
        } else {
            m_server = new QTcpServer(this);
        }
        m_tls = !tlsFolder.isEmpty();
        // Port 0 lets the system pick a free one, which url() reads back.
        QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
        // This signal suits both kinds of server: QSslServer queues a socket only once its
        // handshake is done.
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_server->nextPendingConnection())
                serve(s);
        });
    }
    explicit TinyServer(const QByteArray &answer, QByteArray more = {})
        : TinyServer([answer](const QByteArray &) { return answer; }, std::move(more))
    { }
    // Each answer written that long after its request came: a server slow to start answering.
    void setDelay(int ms) { m_delay = ms; }
    QUrl url() const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/dav/")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(m_server->serverPort()));
    }

private:
    void serve(QTcpSocket *s)
    {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // A request may come in any number of pieces, so unfinished bytes wait in "got" for the
        // next readyRead.
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
            QByteArray got = s->property("got").toByteArray() + s->readAll();
            const qsizetype end = got.indexOf("\r\n\r\n");
            if (end < 0) {
                s->setProperty("got", got);
                return;
            }
            const QByteArray head = got.left(end);
            qsizetype length = 0;
            // "Content-Length: 42" gives 42; without the header the length stays 0 and the request
            // ends with its head.
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (got.size() < end + 4 + length) {
                s->setProperty("got", got);
                return;
            }
            s->setProperty("got", got.mid(end + 4 + length));
            const QByteArray answer = m_answer(got.left(end + 4 + length));
            // The socket stays open, so the client waits until its own timeout.
            if (answer.isEmpty())
                return;
            // The socket is the timer's context: if it is deleted first, nothing is written.
            if (m_delay > 0)
                QTimer::singleShot(m_delay, s, [this, s, answer] { write(s, answer); });
            else
                write(s, answer);
        });
    }
    void write(QTcpSocket *s, const QByteArray &answer)
    {
        s->write(answer);
        if (m_more.isEmpty())
            s->disconnectFromHost();
        else
            connect(s, &QTcpSocket::bytesWritten, s, [this, s] {
                // Topping up only below 64 KiB keeps the endless answer from piling up in memory
                // when the client reads slowly.
                if (s->bytesToWrite() < 65536)
                    s->write(m_more);
            });
    }

    QTcpServer *m_server = nullptr;
    Answer m_answer;
    QByteArray m_more;
    bool m_tls = false;
    int m_delay = 0;
};
