/*
 * Puts a secret on the clipboard, keeps a copy to recognise it by, and wipes that copy when the
 * secret is taken back by a timer or by a direct call.
 */
#include "passwords/secretclipboard.h"

#include "platform/platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

SecretClipboard::SecretClipboard(QObject *parent) : QObject(parent)
{
    m_timer = [this](int ms, std::function<void()> fire) { QTimer::singleShot(ms, this, std::move(fire)); };
}

void SecretClipboard::copy(const QString &secret)
{
    Platform::instance().clipboardSecret(Platform::Secret::Put, secret);
    m_secret = secret;
    m_holding = true;
    // Copies at 0 s and 20 s: the first timer fires at 30 s, finds 1 against 2 and does nothing;
    // the second takes back at 50 s.
    const quint64 copy = ++m_copies;
    m_timer(kHoldMs, [this, copy] {
        if (copy == m_copies)
            takeBack();
    });
}

void SecretClipboard::takeBack()
{
    if (!m_holding)
        return;
    // Must precede the wipe below, as both clipboard checks need m_secret.
    Platform::instance().clipboardSecret(Platform::Secret::TakeBack, m_secret);
    // The primary selection too, when this program holds the secret there.
    QClipboard *cb = QGuiApplication::clipboard();
    if (cb && cb->supportsSelection() && cb->ownsSelection()) {
        const QString held = cb->text(QClipboard::Selection);
        if (!held.isEmpty() && m_secret.contains(held))
            cb->clear(QClipboard::Selection);
    }
    m_secret.fill(QChar(0));
    m_secret.clear();
    m_holding = false;
}
