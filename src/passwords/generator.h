#pragma once
#include <QString>

// The vault editor's password generator.
namespace PasswordGenerator {
// The characters drawn from, in keyboard order: small letters, capitals, digits.
QString pool(bool small, bool capitals, bool digits);
// `length` independent draws, each giving every character of the pool the same chance,
// from the operating system's secure random source. Empty for an empty pool or a length
// below 1; nothing makes sure every class of the pool turns up.
QString generate(const QString &pool, int length);
}
