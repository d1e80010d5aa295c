// libFuzzer target for the reader of old tables: the input is a 4-byte length of the
// table part, the table (.db) and then the blob file (.mb).
#include "backup/paradox.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t n = 0;
    std::memcpy(&n, data, 4);
    const size_t rest = size - 4;
    n = rest ? n % (rest + 1) : 0;
    const QByteArray db(reinterpret_cast<const char *>(data + 4), int(n));
    const QByteArray mb(reinterpret_cast<const char *>(data + 4 + n), int(rest - n));
    try {
        const ParadoxTable t = ParadoxTable::parse(db, mb, "fuzz.db");
        volatile int sink = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            for (int f = 0; f < t.fields().size(); ++f)
                sink = sink + int(t.value(r, f).toString().size());
    } catch (const ParadoxError &) { }
    return 0;
}
