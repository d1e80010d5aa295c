// libFuzzer target for the calendar's structure check: any bytes give items or a refusal,
// in time and memory in proportion to them.
#include "interchange/icalscan.h"
#include "interchange/textcodec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = TextCodec::toUtf8(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    const ICalScan::Scan s = ICalScan::scan(text);
    for (const ICalScan::Item &it : s.items)
        if (it.begin < 0 || it.end > text.size() || it.begin > it.end)
            __builtin_trap(); // an item outside the file
    return 0;
}
