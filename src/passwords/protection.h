#pragma once
#include <QString>

#include <cstdint>

// The start-up protection file tamberk.ini: the scrambled stored value and the flag.
class Protection
{
public:
    static constexpr const char *kSentinel = "nopass";

    explicit Protection(const QString &file);
    // Start-up preparation: creates the file when missing, writes the scrambled sentinel
    // when `pass` is missing, then reads `onpass` and the unscrambled stored value.
    bool prepare();
    QString storedValue() const { return m_stored; }
    bool protectionFlag() const { return m_onpass; }
    bool passwordSet() const { return m_stored != QLatin1String(kSentinel); }
    std::uint16_t key() const { return m_key; }
    QString file() const { return m_file; }

    // True when the typed text matches the stored value: a verifier by the password-hashing
    // function, an earlier release's plain value by exact comparison.
    bool matches(const QString &typed) const;
    // A new verifier (random salt and hash) of a password, in a text that survives an INI file.
    static QString makeVerifier(const QString &password);
    static bool isVerifier(const QString &value);

    // Reads the key, `onpass` and `pass` afresh (a copy the dialogs check against); writes nothing.
    void reload();
    // Refreshes the protection flag from `onpass` (the settings dialog at every opening).
    void readFlag();
    // `pass` = the scrambled verifier of a new password; `onpass` untouched. False when the
    // verifier could not be made or the file not written: nothing changed then.
    bool storePassword(const QString &password);
    // Protection on: `onpass` = 1 and `pass` = the verifier; off: `onpass` = 0 and the
    // sentinel. The flag follows only when the file was written. The stored value asked at
    // start-up stays the one read then: a change takes effect at the next start.
    bool switchOn(const QString &password);
    bool switchOff();

    // The file's bytes as they are now, and putting such bytes back (a change undone).
    QByteArray fileBytes() const;
    bool putBack(const QByteArray &bytes);

    QString scramble(const QString &plain) const;
    QString unscramble(const QString &scrambled) const;

private:
    QString m_file;
    QString m_stored = QString::fromLatin1(kSentinel);
    bool m_onpass = false;
    std::uint16_t m_key;
};
