/*
 * Defines the libcrypto functions the program calls under their own OpenSSL names and forwards
 * each through one shared LazyLibrary, so calling code reads like ordinary OpenSSL code.
 */
#include "backup/cryptolib.h"

#include "platform/lazylibrary.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

// The function-local static is built on the first call and shared by all the forwarders below; C++
// guarantees a single construction even with several threads.
LazyLibrary &CryptoLib::library()
{
    static LazyLibrary lib(QM_LIBCRYPTO_SONAME, "библиотеку шифрования libcrypto");
    return lib;
}

// params repeats the signature of the OpenSSL header and args passes the same names on; both are
// parenthesised so that their commas stay inside one macro argument.
#define CRYPTO(ret, name, params, args) QM_FORWARD(CryptoLib::library(), ret, name, params, args)

CRYPTO(EVP_CIPHER_CTX *, EVP_CIPHER_CTX_new, (void), ())
CRYPTO(void, EVP_CIPHER_CTX_free, (EVP_CIPHER_CTX * c), (c))
CRYPTO(int, EVP_CIPHER_CTX_set_padding, (EVP_CIPHER_CTX * c, int pad), (c, pad))
CRYPTO(const EVP_CIPHER *, EVP_aes_256_ecb, (void), ())
CRYPTO(int, EVP_EncryptInit_ex,
       (EVP_CIPHER_CTX * ctx, const EVP_CIPHER *cipher, ENGINE *impl, const unsigned char *key,
        const unsigned char *iv),
       (ctx, cipher, impl, key, iv))
CRYPTO(int, EVP_EncryptUpdate, (EVP_CIPHER_CTX * ctx, unsigned char *out, int *outl, const unsigned char *in, int inl),
       (ctx, out, outl, in, inl))
CRYPTO(EVP_MD_CTX *, EVP_MD_CTX_new, (void), ())
CRYPTO(void, EVP_MD_CTX_free, (EVP_MD_CTX * c), (c))
CRYPTO(const EVP_MD *, EVP_sha1, (void), ())
CRYPTO(int, EVP_DigestInit_ex, (EVP_MD_CTX * ctx, const EVP_MD *type, ENGINE *impl), (ctx, type, impl))
CRYPTO(int, EVP_DigestUpdate, (EVP_MD_CTX * ctx, const void *d, size_t cnt), (ctx, d, cnt))
CRYPTO(int, EVP_DigestFinal_ex, (EVP_MD_CTX * ctx, unsigned char *md, unsigned int *s), (ctx, md, s))
CRYPTO(int, PKCS5_PBKDF2_HMAC_SHA1,
       (const char *pass, int passlen, const unsigned char *salt, int saltlen, int iter, int keylen,
        unsigned char *out),
       (pass, passlen, salt, saltlen, iter, keylen, out))
CRYPTO(int, RAND_bytes, (unsigned char *buf, int num), (buf, num))
