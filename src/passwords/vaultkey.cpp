/*
 * Holds the vault key in guarded memory and seals single values with it. SecretBytes keeps its
 * pages inaccessible except while an Access object lives. `adopt` makes a key the run key; `store`
 * and `reveal` then use it through `seal` and `open`, while `lock` and `forget` wipe it. A sealed
 * value is the tag, a random nonce, then the padded ciphertext with its authentication code. The
 * run state is one global without a mutex.
 */
#include "passwords/vaultkey.h"

#include <cstring>
#include <sodium.h>

SecretBytes::SecretBytes(std::size_t size) : m_size(size)
{
    if (sodium_init() < 0)
        return;
    m_data = static_cast<unsigned char *>(sodium_malloc(size));
    if (m_data) {
        // sodium_malloc fills new memory with a pattern of its own; zeros give a defined start
        // before the pages are closed.
        sodium_memzero(m_data, size);
        sodium_mprotect_noaccess(m_data);
    }
}

namespace {
SecretBytes::WipeWatch g_wipeWatch = nullptr;
}

void SecretBytes::setWipeWatch(WipeWatch watch)
{
    g_wipeWatch = watch;
}

SecretBytes::~SecretBytes()
{
    if (m_data) {
        // The pages are normally inaccessible, so wiping them without this would crash the
        // program.
        sodium_mprotect_readwrite(m_data);
        // Wiped here rather than trusting the free to do it: the watch sees what is left.
        sodium_memzero(m_data, m_size);
        if (g_wipeWatch)
            g_wipeWatch(m_data, m_size);
        sodium_free(m_data);
    }
}

SecretBytes::Access::Access(const SecretBytes &s, bool write) : m_data(s.m_data)
{
    // Accesses are not counted: the first one to end closes the pages for all, so two on the same
    // key must not overlap.
    if (m_data)
        write ? sodium_mprotect_readwrite(m_data) : sodium_mprotect_readonly(m_data);
}

SecretBytes::Access::~Access()
{
    if (m_data)
        sodium_mprotect_noaccess(m_data);
}

namespace VaultKey {
namespace {
const char kTag[4] = {'Q', 'M', 'V', '\x01'};
constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kMac = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Lengths are told only to the next multiple of this.
constexpr std::size_t kBlock = 16;

// Wiped when the program ends, however it ends normally.
struct RunKey {
    std::unique_ptr<SecretBytes> key;
    QByteArray id;
    // `shut` follows setShut(), while `locked` is set by lock() when it drops a key. isShut() is
    // true for either.
    bool shut = false;
    bool locked = false;
} g_run;

const unsigned char *tag()
{
    return reinterpret_cast<const unsigned char *>(kTag);
}
}

bool isOpen()
{
    return g_run.key != nullptr;
}

void adopt(const SecretBytes &key)
{
    auto copy = std::make_unique<SecretBytes>(kKeyBytes);
    // A failed allocation or a key of another size leaves the current run key and its flags as
    // they were.
    if (!copy->isValid() || key.size() != kKeyBytes)
        return;
    {
        // The braces end both accesses before identify() opens its own on the copy; otherwise the
        // later release would find the pages already closed to reading.
        const auto from = key.read();
        const auto to = copy->write();
        std::memcpy(to.data(), from.data(), kKeyBytes);
    }
    g_run.id = identify(*copy);
    g_run.key = std::move(copy);
    g_run.shut = false;
    g_run.locked = false;
}

void forget()
{
    g_run.key.reset();
    g_run.id.clear();
    g_run.shut = false;
    g_run.locked = false;
}

void lock()
{
    // Without a run key there is nothing to lock, so `locked` stays as it is. Unlike forget(),
    // this leaves `shut` alone.
    if (!g_run.key)
        return;
    g_run.key.reset();
    g_run.id.clear();
    g_run.locked = true;
}

bool isLocked()
{
    return g_run.locked;
}

bool isShut()
{
    return g_run.shut || g_run.locked;
}
void setShut(bool shut)
{
    g_run.shut = shut;
}

std::unique_ptr<SecretBytes> generate()
{
    auto k = std::make_unique<SecretBytes>(kKeyBytes);
    if (!k->isValid())
        return nullptr;
    const auto w = k->write();
    crypto_aead_xchacha20poly1305_ietf_keygen(w.data());
    return k;
}

QByteArray identify(const SecretBytes &key)
{
    static const char context[] = "Quillmere vault key identifier";
    QByteArray out(16, '\0');
    // A keyed hash of a fixed text: the same key gives the same 16 bytes, and the key itself is
    // not part of the result.
    const auto r = key.read();
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), std::size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(context), sizeof context - 1, r.data(), key.size());
    return out;
}

QByteArray currentId()
{
    return g_run.id;
}

const void *runKeyAddress()
{
    return g_run.key ? g_run.key->address() : nullptr;
}

std::unique_ptr<SecretBytes> copyOfRunKey()
{
    if (!g_run.key)
        return nullptr;
    auto copy = std::make_unique<SecretBytes>(kKeyBytes);
    if (!copy->isValid())
        return nullptr;
    const auto from = g_run.key->read();
    const auto to = copy->write();
    std::memcpy(to.data(), from.data(), kKeyBytes);
    return copy;
}

bool isSealed(const QVariant &stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray b = stored.toByteArray();
    // The shortest accepted form is 4 + 24 + 16 = 44 bytes. This checks shape alone; whether the
    // content is genuine shows in open().
    return std::size_t(b.size()) >= sizeof kTag + kNonce + kMac && std::memcmp(b.constData(), kTag, sizeof kTag) == 0;
}

bool isBinary(const QVariant &stored)
{
    return stored.typeId() == QMetaType::QByteArray;
}

// The transient plain text of one value: wiped as soon as it is done with. (Locked pages per
// value would cost two system calls each and guard nothing the QString holding it does not.)
struct Scratch {
    QByteArray bytes;
    explicit Scratch(qsizetype n) : bytes(n, '\0') { }
    ~Scratch() { sodium_memzero(bytes.data(), std::size_t(bytes.size())); }
    unsigned char *data() { return reinterpret_cast<unsigned char *>(bytes.data()); }
};

QByteArray seal(const QString &plain, const SecretBytes &key)
{
    if (!key.isValid() || sodium_init() < 0)
        return {};
    Scratch text(0);
    text.bytes = plain.toUtf8();
    const std::size_t length = std::size_t(text.bytes.size());
    // Padding adds 1 to 16 bytes: a text of 5 bytes grows to 16 and one of 16 to 32, so a whole
    // block of room is enough. An empty text fills one block, which leaves an empty result to mean
    // failure.
    const std::size_t room = length + kBlock;
    Scratch padded{qsizetype(room)};
    std::memcpy(padded.data(), text.bytes.constData(), length);
    std::size_t paddedLen = 0;
    if (sodium_pad(&paddedLen, padded.data(), length, kBlock, room) != 0)
        return {};
    QByteArray out(int(sizeof kTag + kNonce + paddedLen + kMac), '\0');
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    std::memcpy(o, kTag, sizeof kTag);
    // A fresh nonce for each value: sealing the same text twice gives different bytes, and a nonce
    // must not repeat under one key.
    randombytes_buf(o + sizeof kTag, kNonce);
    unsigned long long cipherLen = 0;
    const auto k = key.read();
    // The tag is authenticated along with the text, so open() must pass the same four bytes.
    crypto_aead_xchacha20poly1305_ietf_encrypt(o + sizeof kTag + kNonce, &cipherLen, padded.data(), paddedLen, tag(),
                                               sizeof kTag, nullptr, o + sizeof kTag, k.data());
    out.truncate(int(sizeof kTag + kNonce + cipherLen));
    return out;
}

std::optional<QString> open(const QByteArray &sealed, const SecretBytes &key)
{
    if (!key.isValid() || !isSealed(QVariant(sealed)) || sodium_init() < 0)
        return std::nullopt;
    const auto *s = reinterpret_cast<const unsigned char *>(sealed.constData());
    // Still counts the authentication code: a sealed 5-byte text has 60 bytes, of which 32 remain
    // here and 16 come out as padded text.
    const std::size_t cipherLen = std::size_t(sealed.size()) - sizeof kTag - kNonce;
    Scratch plain{qsizetype(cipherLen)};
    unsigned long long len = 0;
    {
        const auto k = key.read();
        // A wrong key or a single changed byte fails here, and no part of the text is returned.
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &len, nullptr, s + sizeof kTag + kNonce, cipherLen,
                                                       tag(), sizeof kTag, s + sizeof kTag, k.data())
            != 0)
            return std::nullopt;
    }
    std::size_t unpadded = 0;
    if (sodium_unpad(&unpadded, plain.data(), std::size_t(len), kBlock) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain.bytes.constData(), qsizetype(unpadded));
}

QVariant store(const QString &plain)
{
    if (!g_run.key)
        return plain;
    const QByteArray s = seal(plain, *g_run.key);
    // A value that could not be sealed is never stored in its place as text.
    return s.isEmpty() ? QVariant(QByteArray()) : QVariant(s);
}

std::optional<QString> reveal(const QVariant &stored)
{
    // A BLOB not of the sealed form whole (cut short, or not this program's) is nothing to
    // show: its bytes are never a password.
    if (isBinary(stored) && !isSealed(stored))
        return std::nullopt;
    if (!isSealed(stored))
        return stored.toString();
    // Sealed, but there is no key to open it with: the caller gets no value, not an empty
    // password.
    if (!g_run.key)
        return std::nullopt;
    return open(stored.toByteArray(), *g_run.key);
}
}
