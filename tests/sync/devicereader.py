# What python3-icalendar and python3-vobject read from the second device's files, as JSON:
# a list of items, each with the fields the sync tests look at.
#   devicereader.py ics FILE...   component, uid, summary, description, location, start,
#                                 rrule, exdates, attendees, alarms
#   devicereader.py vcf FILE...   uid, fn, tels, emails, photo (its size in bytes)
import sys, json, datetime

def when(v):
    if isinstance(v, datetime.datetime):
        if v.tzinfo is not None:
            v = v.astimezone().replace(tzinfo=None)
        return v.strftime('%Y-%m-%dT%H:%M')
    return v.isoformat()

def ics(files):
    import icalendar
    out = []
    for f in files:
        for cal in icalendar.Calendar.from_ical(open(f, 'rb').read(), multiple=True):
            for c in cal.walk():
                if c.name not in ('VEVENT', 'VTODO', 'VJOURNAL'):
                    continue
                exdates = []
                ex = c.get('exdate')
                for e in (ex if isinstance(ex, list) else [ex] if ex is not None else []):
                    exdates += [when(d.dt) for d in e.dts]
                start = c.get('dtstart') or c.get('due')
                out.append({
                    'component': c.name,
                    'uid': str(c.get('uid', '')),
                    'summary': str(c.get('summary', '')),
                    'description': str(c.get('description', '')),
                    'location': str(c.get('location', '')),
                    'start': when(start.dt) if start is not None else '',
                    'rrule': c['rrule'].to_ical().decode() if c.get('rrule') else '',
                    'exdates': sorted(exdates),
                    'attendees': sorted(str(a) for a in (c.get('attendee') if isinstance(c.get('attendee'), list)
                                                         else [c.get('attendee')] if c.get('attendee') else [])),
                    'alarms': [a['trigger'].to_ical().decode() for a in c.walk('VALARM') if a.get('trigger')],
                })
    print(json.dumps(out, ensure_ascii=False))

def vcf(files):
    import vobject
    out = []
    for f in files:
        for c in vobject.readComponents(open(f, encoding='utf-8').read()):
            photo = c.contents.get('photo', [])
            out.append({
                'uid': c.uid.value if hasattr(c, 'uid') else '',
                'fn': c.fn.value if hasattr(c, 'fn') else '',
                'tels': sorted(p.value.strip() for p in c.contents.get('tel', [])),
                'emails': sorted(p.value.strip() for p in c.contents.get('email', [])),
                'photo': len(photo[0].value) if photo and isinstance(photo[0].value, bytes) else 0,
            })
    print(json.dumps(out, ensure_ascii=False))

{'ics': ics, 'vcf': vcf}[sys.argv[1]](sys.argv[2:])
