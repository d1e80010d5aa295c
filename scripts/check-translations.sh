#!/usr/bin/env bash
# The English translation covers every text of src/: lupdate, run into a copy of the committed
# resources/translations/quillmere_en.ts, must find no text without a translation (new or
# changed in the sources) and none the sources no longer have. The committed file is not touched.
# Usage: scripts/check-translations.sh [ts-file]
set -euo pipefail
cd "$(dirname "$0")/.."
ts=${1:-resources/translations/quillmere_en.ts}
lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
if [ ! -f "$ts" ]; then
  echo "check-translations: $ts is missing" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/check.ts"
"$lupdate" -silent -locations none -I src src -source-language ru_RU -target-language en_US -ts "$work/check.ts" \
  >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log" >&2; exit 1; }
python3 - "$work/check.ts" "$ts" <<'PY'
import sys
import xml.etree.ElementTree as ET

unfinished, vanished = [], []
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source")
        t = message.find("translation")
        kind = t.get("type") if t is not None else "unfinished"
        forms = [f.text for f in t.iter("numerusform")] if t is not None and message.get("numerus") == "yes" else None
        empty = (not forms or not all(forms)) if forms is not None else not (t is not None and t.text)
        entry = f"  {name}: {source!r}"
        if kind in ("vanished", "obsolete"):
            vanished.append(entry)
        elif kind == "unfinished" or empty:
            unfinished.append(entry)
if unfinished:
    print(f"{len(unfinished)} text(s) of src/ have no English translation in {sys.argv[2]} "
          "(translate them there; lupdate -locations none -I src src -ts FILE adds them):", file=sys.stderr)
    print("\n".join(unfinished), file=sys.stderr)
if vanished:
    print(f"{len(vanished)} text(s) of {sys.argv[2]} are no longer in src/ "
          "(drop them: lupdate -locations none -no-obsolete -I src src -ts FILE):", file=sys.stderr)
    print("\n".join(vanished), file=sys.stderr)
if unfinished or vanished:
    sys.exit(1)
total = sum(1 for _ in ET.parse(sys.argv[1]).getroot().iter("message"))
print(f"check-translations: {total} texts, 0 unfinished, 0 vanished")
PY
