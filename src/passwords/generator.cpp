/*
 * Builds a pool of characters from the chosen classes and draws a password from it with libsodium.
 * With no class chosen pool() is empty, and generate() then returns an empty string.
 */
#include "passwords/generator.h"

#include <sodium.h>
#include <stdexcept>

namespace PasswordGenerator {
QString pool(bool small, bool capitals, bool digits)
{
    static const QString letters = QStringLiteral("qwertyuiopasdfghjklzxcvbnm");
    QString p;
    if (small)
        p += letters;
    if (capitals)
        p += letters.toUpper();
    if (digits)
        p += QStringLiteral("0123456789");
    return p;
}

QString generate(const QString &pool, int length)
{
    QString out;
    if (pool.isEmpty() || length < 1)
        return out;
    // libsodium answers 1 when it is already initialised, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("no secure random source");
    out.reserve(length);
    // randombytes_uniform has no modulo bias, unlike a remainder of a random word.
    const auto n = uint32_t(pool.size());
    for (int i = 0; i < length; ++i)
        out += pool[int(randombytes_uniform(n))];
    return out;
}
}
