#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <memory>
#include <optional>

// Secret bytes in locked memory (sodium_malloc: guarded, kept out of swap), inaccessible
// except while a caller reads or writes them, and wiped when freed.
class SecretBytes
{
public:
    explicit SecretBytes(std::size_t size);
    ~SecretBytes();
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;
    bool isValid() const { return m_data != nullptr; }
    // Tests: called with the bytes of each allocation just wiped, before it is given back.
    using WipeWatch = void (*)(const unsigned char *data, std::size_t size);
    static void setWipeWatch(WipeWatch watch);
    // Tests: the allocation's address (to recognise it in the watch), never its bytes.
    const void *address() const { return m_data; }
    std::size_t size() const { return m_size; }

    // Access for the life of the object returned.
    class Access
    {
    public:
        Access(const SecretBytes &s, bool write);
        ~Access();
        Access(const Access &) = delete;
        Access &operator=(const Access &) = delete;
        unsigned char *data() const { return m_data; }

    private:
        unsigned char *m_data;
    };
    Access read() const { return Access(*this, false); }
    Access write() { return Access(*this, true); }

private:
    unsigned char *m_data = nullptr;
    std::size_t m_size = 0;
};

// The vault's data key for the run, and the stored form of a password under it.
//
// A sealed password is stored as a BLOB: a four-byte tag, a random 24-byte nonce and the
// XChaCha20-Poly1305 ciphertext of the padded UTF-8 text. A password the user typed is
// always bound as text, so the storage class alone tells the two apart: no typed text,
// whatever it spells, is ever taken for a sealed value.
namespace VaultKey {
constexpr std::size_t kKeyBytes = 32;

bool isOpen();
// The key for the run (copied into locked memory); the earlier one is wiped.
void adopt(const SecretBytes &key);
// Wipes the key (protection off, the end of the run).
void forget();
// The vault is sealed but this run could not open its key: nothing may be stored open
// beside it. Cleared when a key is adopted or forgotten.
bool isShut();
void setShut(bool shut);
// Locked by the user, the idle time or the screen: the key is wiped, and the vault is shut
// until the start-up password opens it again (a key adopted, or forgotten).
void lock();
bool isLocked();
// A fresh random key.
std::unique_ptr<SecretBytes> generate();
// A short public identifier of a key (a keyed hash; tells nothing of the key itself).
QByteArray identify(const SecretBytes &key);
// A copy of the key for the run (for work that must not see it change meanwhile).
std::unique_ptr<SecretBytes> copyOfRunKey();
// The identifier of the key for the run; empty while none is open.
QByteArray currentId();
// Tests: where the key for the run is kept (to recognise its wiping), never its bytes.
const void *runKeyAddress();

// True for a value of the sealed form (a BLOB with the tag); a text never is.
bool isSealed(const QVariant &stored);
// True for any value stored as a BLOB: a typed password never is, so it is either sealed or
// damaged (cut short, say), never a password to show.
bool isBinary(const QVariant &stored);
// The sealed form of a password under a key.
QByteArray seal(const QString &plain, const SecretBytes &key);
// The password of a sealed value; nothing when the key does not open it (another key, a
// damaged value).
std::optional<QString> open(const QByteArray &sealed, const SecretBytes &key);

// Under the key for the run: sealed while one is open, the text itself otherwise.
QVariant store(const QString &plain);
// A stored value as text: opened when sealed (nothing when it cannot be opened or is not of
// the sealed form whole), the text itself otherwise.
std::optional<QString> reveal(const QVariant &stored);
}
