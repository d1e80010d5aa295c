#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

// The reversible keyed scrambler of the protection file: 8-bit text in, text of the
// 64 Base64 characters out (little-endian bit order, no fill character).
namespace uEncrypt {
// Multiplier and addend of the running key: the same in every place that scrambles.
constexpr std::uint16_t kMultiplier = 46301;
constexpr std::uint16_t kAddend = 17683;
// The factory value of the scrambling key; the key in use is the protection file's
// setting of that name, written with this value when missing.
constexpr std::uint16_t kDefaultKey = 28417;

QByteArray ScrambleText(const QByteArray &text, std::uint16_t key);
QByteArray UnscrambleText(const QByteArray &text, std::uint16_t key);
// Length of the scrambled form of n bytes.
constexpr int scrambledLength(int n)
{
    return 4 * (n / 3) + (n % 3 == 1 ? 2 : n % 3 == 2 ? 3 : 0);
}
}
