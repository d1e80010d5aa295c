#pragma once
#include <thread>

// Start-up work the main thread will need soon, begun at once on another core. Whichever
// thread comes first does the work; the main thread finds it done, or waits for it (the
// bus, the letter order) or does it as well (the fonts: no harm, only time).
class WarmUp
{
public:
    enum class Work {
        // Before the application is made (it waits on the display meanwhile): the font
        // configuration, read before the first text is measured, and the letter order of
        // the sorted lists, built at the first sorted dataset; then the plugins the first
        // window loads before it is shown.
        FontsAndLetters,
        // Once the application exists, and ended before it goes: the connection to the
        // desktop's session bus (the first widgets wait for it: screen readers are reached
        // through it).
        SessionBus,
    };
    explicit WarmUp(Work work);
    ~WarmUp();
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

private:
    std::thread m_thread;
};
