/*
 * Scrambles bytes with a running 16-bit key and writes them as 6-bit characters, and does the
 * reverse. Both directions advance the key through `next` with the scrambled byte, which keeps
 * them in step.
 */
#include "passwords/uencrypt.h"

namespace uEncrypt {
namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0; // outside the alphabet counts as its first character
}

std::uint16_t next(std::uint16_t k, std::uint8_t c)
{
    // k + c wraps to 16 bits first. The 32-bit cast then holds the largest product, 65535 * 46301
    // + 17683 = 3,034,353,718, which would overflow a signed int.
    return std::uint16_t((std::uint32_t(std::uint16_t(k + c)) * kMultiplier + kAddend) & 0xFFFF);
}
}

QByteArray ScrambleText(const QByteArray &text, std::uint16_t key)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    std::uint16_t k = key;
    for (char ch : text) {
        // With key 28417 the high byte is 111: "A" (65) becomes 46, written as "uA".
        const auto c = std::uint8_t(std::uint8_t(ch) ^ (k >> 8));
        bytes.append(char(c));
        k = next(k, c);
    }
    QByteArray out;
    out.reserve(scrambledLength(int(bytes.size())));
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype n = qMin<qsizetype>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (qsizetype j = 0; j < n; ++j)
            v |= std::uint32_t(std::uint8_t(bytes[i + j])) << (8 * j);
        // n bytes need n + 1 characters: 3 give 4, 2 give 3, 1 gives 2.
        for (qsizetype d = 0; d < n + 1; ++d)
            out.append(kAlphabet[(v >> (6 * d)) & 63]);
    }
    return out;
}

QByteArray UnscrambleText(const QByteArray &text, std::uint16_t key)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const qsizetype n = qMin<qsizetype>(4, text.size() - i);
        std::uint32_t v = 0;
        for (qsizetype d = 0; d < n; ++d)
            v |= std::uint32_t(digit(text[i + d])) << (6 * d);
        // A lone character at the end carries no whole byte and is dropped.
        for (qsizetype j = 0; j < n - 1; ++j)
            bytes.append(char((v >> (8 * j)) & 0xFF));
    }
    QByteArray out;
    out.reserve(bytes.size());
    std::uint16_t k = key;
    for (char ch : bytes) {
        const auto c = std::uint8_t(ch);
        out.append(char(c ^ (k >> 8)));
        k = next(k, c);
    }
    return out;
}
}
