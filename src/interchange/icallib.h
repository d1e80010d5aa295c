#pragma once
class LazyLibrary;

// libical, opened when a calendar is first written or read (see LazyLibrary): the calendar
// functions ask ICalLib::library().load() before their first libical call.
namespace ICalLib {
LazyLibrary &library();
}
