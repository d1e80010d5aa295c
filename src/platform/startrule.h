#pragma once
#include <QString>

// How a stored program, document or web address is started: an executable program
// directly as a new process (no shell, no argument splitting, in its own folder), every
// other path and every web address through the desktop's "open" handler.
namespace StartRule {
enum class Outcome {
    Started, // a program was started
    Opened,  // handed to the desktop's "open" handler
    Missing, // a local path that does not exist
    Failed,  // nothing could start or open it
};
Outcome start(const QString &target);
// A web address as it is opened: one without a scheme ("example.org") gets "http://".
QString webAddress(const QString &text);
// True when the text names a local path rather than a web address.
bool isLocalPath(const QString &text);
}
