#pragma once
#include <thread>

// Start-up work the main thread will need soon, begun at once on another core: the
// connection to the desktop's session bus (the first widgets wait for it: screen readers
// are reached through it), the font configuration (read before the first text is
// measured) and the letter order of the sorted lists (built at the first sorted dataset).
// Whichever thread comes first does the work; the main thread finds it done, or waits
// for it (the bus, the letter order) or does it as well (the fonts: no harm, only time).
class WarmUp
{
public:
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

private:
    std::thread m_thread;
};
