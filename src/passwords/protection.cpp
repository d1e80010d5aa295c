/*
 * Keeps the start-up password state in an INI file: a scrambling key, an on/off flag and one
 * scrambled value that is a sentinel, an Argon2id verifier or plain text. The key is loaded first,
 * because it both writes and reads the value. The value is then unscrambled into memory, where
 * typed text is checked against it. Changes go to the file, and a switch updates the flag in
 * memory only after a successful write, while the value in memory waits for the next load.
 */
#include "passwords/protection.h"

#include "passwords/uencrypt.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sodium.h>

Protection::Protection(const QString &file) : m_file(file), m_key(uEncrypt::kDefaultKey) { }

// UTF-8 goes in, and each resulting byte becomes one Latin-1 character, so unscramble gets the
// same bytes back as long as the key is unchanged.
QString Protection::scramble(const QString &plain) const
{
    return QString::fromLatin1(uEncrypt::ScrambleText(plain.toUtf8(), m_key));
}

QString Protection::unscramble(const QString &scrambled) const
{
    return QString::fromUtf8(uEncrypt::UnscrambleText(scrambled.toLatin1(), m_key));
}

bool Protection::prepare()
{
    if (!QFileInfo::exists(m_file)) {
        QDir().mkpath(QFileInfo(m_file).absolutePath());
        QFile f(m_file);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    IniFile ini(m_file);
    if (!ini.exists("Setting", "skey"))
        ini.writeInt("Setting", "skey", uEncrypt::kDefaultKey);
    // Read as a wide int so the range can be tested before narrowing: 70000 falls back to the
    // default key here, where a bare cast would turn it into 4464.
    const int k = ini.readInt("Setting", "skey", uEncrypt::kDefaultKey);
    m_key = std::uint16_t(k >= 0 && k <= 0xFFFF ? k : uEncrypt::kDefaultKey);
    // Needs m_key from the step above, or the sentinel would not unscramble to itself later.
    if (!ini.exists("Setting", "pass"))
        ini.writeString("Setting", "pass", scramble(QString::fromLatin1(kSentinel)));
    const bool ok = ini.sync();
    m_onpass = ini.readBool("Setting", "onpass", false);
    m_stored = unscramble(ini.readString("Setting", "pass", QString()));
    return ok;
}

// Only what this program writes counts: Argon2id with costs up to libsodium's moderate limits.
// Anything else (a 4 GiB memory cost, say) is no verifier and is never handed to the hash.
bool Protection::isVerifier(const QString &value)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=(\\d{1,3})\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
    // A verifier must fit libsodium's fixed buffer together with its closing zero byte.
    if (value.size() >= int(crypto_pwhash_STRBYTES))
        return false;
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return false;
    // The pattern allows at most ten digits, so the product with 1024 below stays within 64 bits.
    // For example, m=65536 gives 64 MiB, which is in range.
    const qulonglong memKiB = m.captured(1).toULongLong(), ops = m.captured(2).toULongLong(),
                     lanes = m.captured(3).toULongLong();
    return memKiB * 1024 >= crypto_pwhash_MEMLIMIT_MIN && memKiB * 1024 <= crypto_pwhash_MEMLIMIT_MODERATE
        && ops >= crypto_pwhash_OPSLIMIT_MIN && ops <= crypto_pwhash_OPSLIMIT_MODERATE && lanes == 1;
}

// An empty result means failure. Two calls with one password give different texts, so verifiers
// can't be compared with ==.
QString Protection::makeVerifier(const QString &password)
{
    if (sodium_init() < 0)
        return {};
    char out[crypto_pwhash_STRBYTES];
    const QByteArray pw = password.toUtf8();
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

// While the sentinel is stored, any typed text matches. If libsodium can't start, a verifier
// matches nothing.
bool Protection::matches(const QString &typed) const
{
    if (!passwordSet())
        return true;
    if (isVerifier(m_stored)) {
        if (sodium_init() < 0)
            return false;
        const QByteArray v = m_stored.toLatin1();
        const QByteArray pw = typed.toUtf8();
        return crypto_pwhash_str_verify(v.constData(), pw.constData(), quint64(pw.size())) == 0;
    }
    return typed == m_stored; // a plain value of an earlier release, letter case included
}

void Protection::reload()
{
    const IniFile ini(m_file);
    const int k = ini.readInt("Setting", "skey", uEncrypt::kDefaultKey);
    m_key = std::uint16_t(k >= 0 && k <= 0xFFFF ? k : uEncrypt::kDefaultKey);
    m_onpass = ini.readBool("Setting", "onpass", false);
    // The default is the scrambled sentinel, so a missing `pass` unscrambles to "no password"
    // without being written; it has to use the key just read.
    m_stored = unscramble(ini.readString("Setting", "pass", scramble(QString::fromLatin1(kSentinel))));
}

void Protection::readFlag()
{
    m_onpass = IniFile(m_file).readBool("Setting", "onpass", false);
}

// Scrambles with the key in memory, so prepare or reload must have loaded the file's key first.
// The verifier is made before the file is touched.
bool Protection::storePassword(const QString &password)
{
    const QString verifier = makeVerifier(password);
    if (verifier.isEmpty())
        return false;
    IniFile ini(m_file);
    ini.writeString("Setting", "pass", scramble(verifier));
    return ini.sync();
}

bool Protection::switchOn(const QString &password)
{
    const QString verifier = makeVerifier(password);
    if (verifier.isEmpty())
        return false;
    IniFile ini(m_file);
    ini.writeBool("Setting", "onpass", true);
    ini.writeString("Setting", "pass", scramble(verifier));
    if (!ini.sync())
        return false;
    m_onpass = true;
    return true;
}

// Flag and sentinel go out in one sync, and m_stored keeps its old value, so matches still asks
// for the earlier password.
bool Protection::switchOff()
{
    IniFile ini(m_file);
    ini.writeBool("Setting", "onpass", false);
    ini.writeString("Setting", "pass", scramble(QString::fromLatin1(kSentinel)));
    if (!ini.sync())
        return false;
    m_onpass = false;
    return true;
}

// An unreadable file and an empty one both give an empty array.
QByteArray Protection::fileBytes() const
{
    QFile f(m_file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Protection::putBack(const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a short write
    // leaves the old contents in place.
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (f.write(bytes) != bytes.size() || !f.commit())
        return false;
    // Only the flag is refreshed; the key and the stored value in memory stay as they were.
    readFlag();
    return true;
}
