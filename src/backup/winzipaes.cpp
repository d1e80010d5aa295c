/*
 * Derives keys from a password and salt, then encrypts and authenticates data with OpenSSL
 * primitives. The cipher key from derive feeds Ctr, whose keystream is XORed over the data, so one
 * call both encrypts and decrypts. The second key feeds Mac, an HMAC-SHA1 built by hand. Both
 * classes carry state between calls: data may arrive in pieces of any size, but in order.
 */
#include "backup/winzipaes.h"

#include "backup/cryptolib.h"
#include "platform/lazylibrary.h"

#include <cstring>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace WinZipAes {
bool available(QString *why)
{
    return CryptoLib::library().load(why);
}

bool randomSalt(uint8_t salt[kSaltSize])
{
    return RAND_bytes(salt, kSaltSize) == 1;
}

bool derive(const QByteArray &password, const uint8_t salt[kSaltSize], Keys &keys)
{
    // 32 bytes of cipher key, 32 of MAC key and 2 of verifier, cut at offsets 0, 32 and 64.
    uint8_t out[66];
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()), salt, kSaltSize, 1000, sizeof out, out) != 1)
        return false;
    std::memcpy(keys.enc, out, 32);
    std::memcpy(keys.auth, out + 32, 32);
    std::memcpy(keys.verifier, out + 64, 2);
    return true;
}

Ctr::Ctr(const uint8_t key[32]) : m_ctx(EVP_CIPHER_CTX_new())
{
    // ECB gives the bare block cipher; refill supplies the counter blocks, because OpenSSL's own
    // CTR mode counts big-endian.
    EVP_EncryptInit_ex(m_ctx, EVP_aes_256_ecb(), nullptr, key, nullptr);
    EVP_CIPHER_CTX_set_padding(m_ctx, 0);
}

Ctr::~Ctr()
{
    EVP_CIPHER_CTX_free(m_ctx);
}

// Many counter blocks are encrypted in one call: the cipher runs several blocks at once.
void Ctr::refill()
{
    uint8_t blocks[sizeof m_stream] = {};
    for (size_t b = 0; b < sizeof m_stream / 16; ++b) {
        // Incremented before use and stored low byte first: 258 becomes 02 01 00 and so on, with
        // the block's upper eight bytes left zero.
        const uint64_t c = ++m_counter;
        for (int i = 0; i < 8; ++i)
            blocks[b * 16 + i] = uint8_t(c >> (8 * i));
    }
    int len = 0;
    EVP_EncryptUpdate(m_ctx, m_stream, &len, blocks, int(sizeof blocks));
    m_used = 0;
}

void Ctr::apply(uint8_t *data, size_t n)
{
    while (n > 0) {
        if (m_used == sizeof m_stream)
            refill();
        // Leftover keystream goes first: with 5 bytes left and n = 12, this pass takes 5 and the
        // next refills for 7.
        const size_t k = std::min(n, sizeof m_stream - m_used);
        const uint8_t *s = m_stream + m_used;
        for (size_t i = 0; i < k; ++i)
            data[i] ^= s[i];
        data += k;
        n -= k;
        m_used += k;
    }
}

Mac::Mac(const uint8_t key[32]) : m_ctx(EVP_MD_CTX_new())
{
    uint8_t ipad[64];
    for (int i = 0; i < 64; ++i) {
        // HMAC zero-pads the key to SHA-1's 64-byte block.
        const uint8_t k = i < 32 ? key[i] : 0;
        ipad[i] = k ^ 0x36;
        m_opad[i] = k ^ 0x5c;
    }
    EVP_DigestInit_ex(m_ctx, EVP_sha1(), nullptr);
    EVP_DigestUpdate(m_ctx, ipad, sizeof ipad);
}

Mac::~Mac()
{
    EVP_MD_CTX_free(m_ctx);
}

void Mac::update(const uint8_t *data, size_t n)
{
    EVP_DigestUpdate(m_ctx, data, n);
}

void Mac::final(uint8_t out[kMacSize])
{
    uint8_t inner[20], outer[20];
    unsigned int len = 0;
    // The context is reused for the outer hash, so another message needs a new Mac.
    EVP_DigestFinal_ex(m_ctx, inner, &len);
    EVP_DigestInit_ex(m_ctx, EVP_sha1(), nullptr);
    EVP_DigestUpdate(m_ctx, m_opad, sizeof m_opad);
    EVP_DigestUpdate(m_ctx, inner, sizeof inner);
    EVP_DigestFinal_ex(m_ctx, outer, &len);
    std::memcpy(out, outer, kMacSize);
}
}
