// libFuzzer target for the calendar's item reader: each item the structure check lets
// through is parsed by libical inside a calendar holding the file's zones, and read into
// a record or a message, as the import does on its threads.
#include "interchange/icalread.h"
#include "interchange/icalscan.h"
#include "interchange/textcodec.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)quiet;
    const QByteArray text = TextCodec::toUtf8(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    const ICalScan::Scan s = ICalScan::scan(text);
    icalcomponent *zones = icalcomponent_new_vcalendar();
    std::string buf;
    for (const ICalScan::Item &it : s.items)
        if (it.type == ICalScan::Item::Zone && !it.badLine) {
            buf.assign(text.constData() + it.begin, size_t(it.end - it.begin));
            if (icalcomponent *z = icalparser_parse_string(buf.c_str())) {
                if (icalcomponent_isa(z) == ICAL_VTIMEZONE_COMPONENT)
                    icalcomponent_add_component(zones, z);
                else
                    icalcomponent_free(z);
            }
        }
    volatile qsizetype sink = 0;
    for (const ICalScan::Item &it : s.items) {
        if (it.badLine || it.type == ICalScan::Item::Zone || it.type == ICalScan::Item::Other)
            continue;
        buf.assign(text.constData() + it.begin, size_t(it.end - it.begin));
        icalcomponent *c = icalparser_parse_string(buf.c_str());
        if (!c)
            continue;
        icalcomponent_add_component(zones, c);
        const ICalRead::Parsed p = ICalRead::extract(c, QDate(2026, 3, 15));
        sink = sink + p.body.size() + p.categories.size() + p.fields.data.size();
        icalcomponent_remove_component(zones, c);
        icalcomponent_free(c);
    }
    icalcomponent_free(zones);
    return 0;
}
