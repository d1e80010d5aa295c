// libFuzzer target for our own zip checker (the read-back of every backup): the input is the
// archive, checked under the password "fuzz" and listed.
#include "backup/zipcheck.h"

#include <QFile>

#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString file = QStringLiteral("/tmp/zipcheck-fuzz-%1.zip").arg(::getpid());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    const ZipCheck::Result r = ZipCheck::verify(file, QStringLiteral("fuzz"));
    volatile qsizetype sink = r.error.size() + r.entries.size();
    (void)sink;
    ZipCheck::list(file);
    return 0;
}
