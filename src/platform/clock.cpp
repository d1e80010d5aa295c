/*
 * Gives the system's local time, or the fixed one while one is set.
 */
#include "platform/clock.h"

#include <optional>

namespace {
std::optional<QDateTime> g_fixed;
}
namespace Clock {
QDateTime now()
{
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}
void setFixed(const QDateTime &t)
{
    g_fixed = t;
}
void reset()
{
    g_fixed.reset();
}
}
