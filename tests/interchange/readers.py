# What python3-icalendar and python3-vobject read from a file, in the form the exchange
# tests compare the database with: one line per item.
#   readers.py ics FILE   R|date|time|text for records, M|date|HH:MM|text for messages
#   readers.py vcf FILE   name|birthday|group|sorted contact values
import sys, datetime

def local(v):
    if isinstance(v, datetime.datetime):
        if v.tzinfo is not None:
            v = v.astimezone().replace(tzinfo=None)
        return v.date().isoformat(), v.strftime('%H:%M:%S')
    return v.isoformat(), ''

def text(c):
    # The title, the place, the description; a description that begins with the title
    # (a text of several lines as the program writes it) stands for both.
    s, l, d = (str(c.get(k, '')) for k in ('summary', 'location', 'description'))
    if d and s and (d == s or d.startswith(s + '\n')):
        return '\n'.join(p for p in (d, l) if p)
    return '\n'.join(p for p in (s, l, d) if p)

def ics(path):
    import icalendar
    data = open(path, 'rb').read()
    out = []
    # Several calendars in one file, as some write them.
    for cal in icalendar.Calendar.from_ical(data, multiple=True):
        for c in cal.walk():
            if c.name not in ('VEVENT', 'VTODO') or c.get('recurrence-id'):
                continue
            alarms = [a for a in c.walk('VALARM')]
            t = text(c).replace('\r\n', '\n').replace('\n', '\\n')
            if c.name == 'VEVENT' and alarms:
                start = c.decoded('dtstart')
                if not isinstance(start, datetime.datetime):
                    start = datetime.datetime.combine(start, datetime.time())
                trig = alarms[0].decoded('trigger')
                if isinstance(trig, datetime.timedelta):
                    if start.tzinfo is not None:
                        start = start.astimezone().replace(tzinfo=None)
                    at = start + trig
                else:
                    at = trig.astimezone().replace(tzinfo=None)
                out.append('M|%s|%s|%s' % (at.date().isoformat() if not c.get('rrule') else '*', at.strftime('%H:%M'), t))
            elif not c.get('rrule'):
                v = c.decoded('due') if c.get('due') else c.decoded('dtstart') if c.get('dtstart') else None
                d, tm = local(v) if v is not None else ('', '')
                out.append('R|%s|%s|%s' % (d, tm, t))
    print('\n'.join(sorted(out)))

def vcf(path):
    import vobject
    out = []
    for c in vobject.readComponents(open(path, encoding='utf-8').read()):
        name = c.fn.value.strip() if hasattr(c, 'fn') else ''
        if not name and hasattr(c, 'n'):
            n = c.n.value
            name = ' '.join(' '.join(x if isinstance(x, list) else [x]) for x in (n.family, n.given, n.additional))
            name = ' '.join(name.split())
        bday = c.bday.value if hasattr(c, 'bday') else ''
        if bday.startswith('--'):
            b = bday[2:].replace('-', '')
            bday = '1604-%s-%s' % (b[:2], b[2:4])
        elif bday:
            b = bday[:10].replace('-', '')
            bday = '%s-%s-%s' % (b[:4], b[4:6], b[6:8])
        cats = c.categories.value if hasattr(c, 'categories') else []
        values = []
        for key in ('tel', 'email', 'url'):
            for p in c.contents.get(key, []):
                v = p.value.strip()
                values.append(v[4:] if v.startswith('tel:') else v)
        out.append('%s|%s|%s|%s' % (name, bday, cats[0].strip() if cats else '', ';'.join(sorted(values))))
    print('\n'.join(sorted(out)))

{'ics': ics, 'vcf': vcf}[sys.argv[1]](sys.argv[2])
