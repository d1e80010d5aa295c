/*
 * Opens a shared library with dlopen on first demand and finds its functions by name. Every lookup
 * goes through load(), whose outcome, good or bad, is settled once and kept in m_handle and
 * m_error.
 */
#include "platform/lazylibrary.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

LazyLibrary::LazyLibrary(const char *soname, const char *what) : m_soname(soname), m_what(what) { }

bool LazyLibrary::load(QString *why)
{
    // A failed attempt counts as the one call too: later callers get the stored reason without a
    // second dlopen. Threads arriving meanwhile wait here, so both members can be read below
    // without a lock.
    std::call_once(m_once, [this] {
        // Its own symbols stay its own: nothing of the program binds to them by accident.
        m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char *e = dlerror();
            m_error
                = QCoreApplication::translate("LazyLibrary", "Не удалось загрузить %1 (%2): %3")
                      .arg(QCoreApplication::translate("LazyLibrary", m_what), QString::fromLatin1(m_soname),
                           e ? QString::fromLocal8Bit(e) : QCoreApplication::translate("LazyLibrary", "нет сведений"));
        }
    });
    if (!m_handle && why)
        *why = m_error;
    return m_handle != nullptr;
}

void *LazyLibrary::symbol(const char *name)
{
    QString why;
    if (!load(&why)) {
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
        std::abort();
    }
    void *f = dlsym(m_handle, name);
    if (!f) {
        std::fprintf(stderr, "%s: в библиотеке нет функции %s\n", m_soname, name);
        std::abort();
    }
    return f;
}
