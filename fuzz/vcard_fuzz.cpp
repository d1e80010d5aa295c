// libFuzzer target for the vCard reader: any bytes are either cards or a ParseError.
#include "interchange/vcard.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const QList<VCard::Card> cards = VCard::parse(QByteArray(reinterpret_cast<const char *>(data), int(size)));
        volatile qsizetype sink = 0;
        for (const VCard::Card &c : cards)
            for (const VCard::Property &p : c.props)
                sink = sink + p.value.size() + p.data.size();
    } catch (const VCard::ParseError &) { }
    return 0;
}
