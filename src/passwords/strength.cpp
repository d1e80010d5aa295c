/*
 * Rates passwords with zxcvbn, which is loaded on demand through a forwarding wrapper. `estimate`
 * turns the library's bits into a power of ten and a score, `describe` turns those into words, and
 * `weakOrRepeated` runs `estimate` over many passwords in parallel. When the library cannot be
 * loaded, estimates stay unknown and only repeated passwords are reported.
 */
#include "passwords/strength.h"

#include "platform/lazylibrary.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sodium.h>
#include <thread>
#include <vector>
#include <zxcvbn.h>

namespace {
LazyLibrary &library()
{
    static LazyLibrary lib(QM_LIBZXCVBN_SONAME,
                           QT_TRANSLATE_NOOP("LazyLibrary", "библиотеку оценки надёжности паролей"));
    return lib;
}
}

#define ZXC(ret, name, params, args) QM_FORWARD(library(), ret, name, params, args)
ZXC(double, ZxcvbnMatch, (const char *Passwd, const char *UserDict[], ZxcMatch_t **Info), (Passwd, UserDict, Info))

namespace Strength {
bool available(QString *why)
{
    return library().load(why);
}

Estimate estimate(const QString &password)
{
    Estimate e;
    if (!available())
        return e;
    QByteArray utf8 = password.toUtf8();
    const double bits = ZxcvbnMatch(utf8.constData(), nullptr, nullptr);
    // The UTF-8 copy is made here alone, so it is wiped as soon as it has been rated.
    sodium_memzero(utf8.data(), std::size_t(utf8.size()));
    e.known = true;
    // Bits are log2 of the guesses: 20 bits give 20 * 0.301 = 6.02, which is score 2.
    e.log10Guesses = std::max(0.0, bits) * std::log10(2.0);
    // zxcvbn's own bounds of the score, in guesses: 10^3, 10^6, 10^8, 10^10.
    const double g = e.log10Guesses;
    e.score = g < 3 ? 0 : g < 6 ? 1 : g < 8 ? 2 : g < 10 ? 3 : 4;
    return e;
}

QString describe(const Estimate &e)
{
    if (!e.known)
        return QCoreApplication::translate("Strength", "надёжность не оценена");
    static const char *const words[]
        = {QT_TRANSLATE_NOOP("Strength", "очень слабый"), QT_TRANSLATE_NOOP("Strength", "слабый"),
           QT_TRANSLATE_NOOP("Strength", "средний"), QT_TRANSLATE_NOOP("Strength", "надёжный"),
           QT_TRANSLATE_NOOP("Strength", "очень надёжный")};
    // Continuing with 6.02: about 1,048,576 guesses at 10,000 a second take 105 seconds, so the
    // answer is minutes.
    const double seconds = std::pow(10.0, e.log10Guesses) / 1e4;
    const char *when;
    if (seconds < 1)
        when = QT_TRANSLATE_NOOP("Strength", "подбирается мгновенно");
    else if (seconds < 60)
        when = QT_TRANSLATE_NOOP("Strength", "подбирается за секунды");
    else if (seconds < 3600)
        when = QT_TRANSLATE_NOOP("Strength", "подбирается за минуты");
    else if (seconds < 86400)
        when = QT_TRANSLATE_NOOP("Strength", "подбирается за часы");
    else if (seconds < 86400.0 * 31)
        when = QT_TRANSLATE_NOOP("Strength", "подбирается за дни");
    else if (seconds < 86400.0 * 365)
        when = QT_TRANSLATE_NOOP("Strength", "подбирается за месяцы");
    else if (seconds < 86400.0 * 365 * 100)
        when = QT_TRANSLATE_NOOP("Strength", "подбирается за годы");
    else
        when = QT_TRANSLATE_NOOP("Strength", "подбирается за века");
    return QCoreApplication::translate("Strength", words[std::clamp(e.score, 0, 4)]) + QStringLiteral(": ")
        + QCoreApplication::translate("Strength", when);
}

QList<qint64> weakOrRepeated(const QList<std::pair<qint64, QString>> &entries)
{
    // Each distinct password once: how many entries keep it, then its score.
    QHash<QString, int> uses;
    for (const auto &[id, password] : entries)
        if (!password.isEmpty())
            ++uses[password];
    std::vector<const QString *> distinct;
    distinct.reserve(std::size_t(uses.size()));
    // A password used more than once is reported whatever its score, so only the single ones are
    // rated. The pointers lead to keys inside `uses`, which must not change while they are in use.
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() == 1)
            distinct.push_back(&it.key());
    // Threads write neighbouring elements at the same time: char gives each its own memory, which
    // vector<bool> would not.
    std::vector<char> weak(distinct.size(), 0);
    // Without this check a missing library would leave every score at 0 and mark all passwords
    // weak.
    if (!distinct.empty() && available()) {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < distinct.size();)
                weak[i] = estimate(*distinct[i]).score < kGoodScore;
        };
        // hardware_concurrency() may return 0, which becomes 1. The calling thread works too: 3
        // passwords on 8 cores start 2 threads.
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> threads;
        for (unsigned t = 1; t < cores && t < distinct.size(); ++t)
            threads.emplace_back(work);
        work();
        for (std::thread &t : threads)
            t.join();
    }
    QHash<QString, bool> flagged;
    for (std::size_t i = 0; i < distinct.size(); ++i)
        flagged.insert(*distinct[i], weak[i] != 0);
    QList<qint64> out;
    for (const auto &[id, password] : entries) {
        if (password.isEmpty())
            continue;
        if (uses.value(password) > 1 || flagged.value(password))
            out << id;
    }
    return out;
}
}
