#pragma once
class LazyLibrary;

// libcrypto, opened when a password-protected archive is first written or checked (see
// LazyLibrary): callers ask CryptoLib::library().load() before their first call.
namespace CryptoLib {
LazyLibrary &library();
}
