#pragma once
#include <QString>

#include <mutex>

// A system library opened at its first use rather than at the program's start. Each library
// linked in is loaded, relocated and searched by every later symbol lookup of the start-up,
// so one needed only by a rarely used command (archives, calendars) is opened here when that
// command runs. Its functions keep their own names: a forwarding definition of each (see
// QM_FORWARD) finds the library's own on its first call.
class LazyLibrary
{
public:
    // soname: the file name the system loader knows (libzip.so.4); what: the library's
    // purpose in Russian, for the message when it cannot be opened.
    LazyLibrary(const char *soname, const char *what);
    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    // Opens the library once (any thread); false with the reason when it cannot be opened.
    bool load(QString *why = nullptr);
    // The library's function of that name. Its callers ask load() first: a missing library
    // or function here ends the program with the reason, as the system loader would have.
    void *symbol(const char *name);

private:
    const char *m_soname;
    const char *m_what;
    std::once_flag m_once;
    void *m_handle = nullptr;
    QString m_error;
};

// Defines the library function `name` as a forwarder to the library's own: the signature is
// the library header's (the compiler checks that they agree), `args` passes its parameters.
#define QM_FORWARD(lib, ret, name, params, args)                                                                       \
    extern "C" ret name params                                                                                         \
    {                                                                                                                  \
        static const auto real = reinterpret_cast<decltype(&name)>((lib).symbol(#name));                               \
        return real args;                                                                                              \
    }
