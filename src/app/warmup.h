#pragma once
#include <thread>

// Start-up work the main thread will need soon, begun at once on another core: the
// connection to the desktop's session bus (the first widgets wait for it: screen readers
// are reached through it) and the letter order of the sorted lists (built at the first
// sorted dataset). The main thread, coming to either first, waits for it instead of
// doing it again.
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
