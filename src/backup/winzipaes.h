#pragma once
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

struct evp_cipher_ctx_st;
struct evp_md_ctx_st;

// WinZip's AES-256 for zip entries: keys from PBKDF2-HMAC-SHA1 (1000 rounds) of the password
// and a 16-byte salt, AES in counter mode (little-endian counter from 1), and the first 10
// bytes of HMAC-SHA1 over the encrypted bytes as the entry's seal. Through libcrypto, opened
// at first use.
namespace WinZipAes {
constexpr int kSaltSize = 16;
constexpr int kVerifierSize = 2;
constexpr int kMacSize = 10;
constexpr int kOverhead = kSaltSize + kVerifierSize + kMacSize;

struct Keys {
    uint8_t enc[32];
    uint8_t auth[32];
    uint8_t verifier[kVerifierSize];
};

// False with the reason when libcrypto cannot be opened.
bool available(QString *why = nullptr);
bool randomSalt(uint8_t salt[kSaltSize]);
bool derive(const QByteArray &password, const uint8_t salt[kSaltSize], Keys &keys);

// Encrypts or decrypts (the same in counter mode) a stream of bytes in order.
class Ctr
{
public:
    explicit Ctr(const uint8_t key[32]);
    ~Ctr();
    Ctr(const Ctr &) = delete;
    Ctr &operator=(const Ctr &) = delete;
    void apply(uint8_t *data, size_t n);

private:
    evp_cipher_ctx_st *m_ctx;
    uint64_t m_counter = 0;
    uint8_t m_stream[16 * 256];
    size_t m_used = sizeof(m_stream); // bytes of m_stream already spent
    void refill();
};

// HMAC-SHA1 built on the digest, truncated to the seal's 10 bytes.
class Mac
{
public:
    explicit Mac(const uint8_t key[32]);
    ~Mac();
    Mac(const Mac &) = delete;
    Mac &operator=(const Mac &) = delete;
    void update(const uint8_t *data, size_t n);
    void final(uint8_t out[kMacSize]);

private:
    evp_md_ctx_st *m_ctx;
    uint8_t m_opad[64];
};
}
