#pragma once
class LazyLibrary;

// libzip, opened when an archive is first written or read (see LazyLibrary): the archive
// functions ask ZipLib::library().load() before their first libzip call.
namespace ZipLib {
LazyLibrary &library();
}
