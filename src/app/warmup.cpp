#include "app/warmup.h"
#include "store/collation.h"
#include <QDBusConnection>
#include <fontconfig/fontconfig.h>

WarmUp::WarmUp(Work work)
    : m_thread([work] {
          if (work == Work::SessionBus) {
              QDBusConnection::sessionBus();
              return;
          }
          FcInit();
          Collation::compareUtf8("a", 1, "b", 1);
      })
{
}

WarmUp::~WarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
