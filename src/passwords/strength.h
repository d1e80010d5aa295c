#pragma once
#include <QList>
#include <QString>

#include <utility>

// How hard a password is to guess, by the zxcvbn estimate (libzxcvbn, opened at its first
// use). Only ever handed opened passwords in memory: nothing sealed on disk is judged.
namespace Strength {
struct Estimate {
    bool known = false; // false when the library could not be opened
    int score = 0;      // 0 (guessed at once) .. 4 (very hard), zxcvbn's scale
    double log10Guesses = 0;
};
// False with the reason when the library cannot be opened.
bool available(QString *why = nullptr);
Estimate estimate(const QString &password);
// "слабый: подбирается за минуты": the score's word and the time an offline attack against
// a slow hash (10,000 guesses a second) would take.
QString describe(const Estimate &e);

// Below this score a password is weak.
constexpr int kGoodScore = 3;
// The entries (id, opened password) whose password is weak or kept in more than one entry;
// judged on every core, each distinct password once.
QList<qint64> weakOrRepeated(const QList<std::pair<qint64, QString>> &entries);
}
