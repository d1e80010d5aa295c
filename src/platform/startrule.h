#pragma once
#include <QString>

// How a stored program, document or web address is started. An executable program is
// started directly as a new process in its own folder (no shell, no argument splitting);
// a ".desktop" launcher through the desktop's launcher; every other path and every web
// address through the desktop's "open" handler. Stored text never reaches a shell.
namespace StartRule {
enum class Outcome {
    Started, // a program was started
    Opened,  // handed to the desktop's "open" handler
    Missing, // a local path that does not exist
    Failed,  // nothing could start or open it
};
// Programs, documents and web addresses (the programs page, the vault's links).
Outcome start(const QString &target);
// Web addresses and local documents only: never starts a program itself (internet links).
Outcome openAddress(const QString &address);

// A web address as it is opened: one without a scheme ("example.org") gets "http://".
QString webAddress(const QString &text);
// True when the text names a local path rather than a web address.
bool isLocalPath(const QString &text);
// The absolute path a local text names: "~" expanded, "file:" addresses decoded,
// a relative path taken from the current folder.
QString localPath(const QString &text);
// A local path whose file is gone (shown greyed in the lists).
bool isMissing(const QString &text);
// What the user is told when the file of a link is gone.
QString missingText(const QString &path);
}
