#!/usr/bin/env bash
# The Debian package as a user meets it: built by scripts/package.sh from a Release build,
# checked by lintian, desktop-file-validate and appstreamcli, installed by dpkg, started from
# /usr/bin on a fresh account (the unprivileged "nobody" with an empty home) under Xvfb, and
# removed again, leaving the user's data. The build folder's own run is checked beside it.
# Exit 77 (skipped) where it cannot run: not root, or no dpkg.
#   tests/package/package_test.sh [source folder]
set -uo pipefail
src=$(cd "${1:-$(dirname "$0")/../..}" && pwd)

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not run as root: installing and removing a package needs root"
command -v dpkg >/dev/null && command -v dpkg-deb >/dev/null || skip "dpkg is not available (not a Debian system)"
for tool in cmake cpack lintian desktop-file-validate appstreamcli Xvfb xwininfo xprop setpriv python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh installs it)"
done
# One run at a time on a machine (several work trees may test at once): the system has one
# package database and one /usr.
command -v flock >/dev/null || skip "flock is not installed (util-linux)"
lockdir=/run/lock
[ -d "$lockdir" ] || lockdir=/tmp
exec 9>"$lockdir/quillmere-package-test.lock"
flock -w 600 9 || skip "another run of this test held the machine's package lock for 10 minutes"
if dpkg-query -W -f='${Status}' quillmere 2>/dev/null | grep -q "ok installed"; then
    skip "a quillmere package is installed on this machine; remove it first (dpkg -r quillmere), the test would replace it"
fi

passed=0
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qmpackage.XXXXXX")
chmod 755 "$tmp"
pids=()
installed_by_us=0
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
    done
    [ "$installed_by_us" = 1 ] && dpkg -r quillmere >/dev/null 2>&1
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "$passed passed, 1 failed"
    exit 1
}
ok() {
    echo "ok: $*"
    passed=$((passed + 1))
}

# --- the package is built and its metadata passes Debian's and freedesktop's checks
build=$src/build-package
out=$(QM_PACKAGE_BUILD=$build bash "$src/scripts/package.sh" 2>&1) || { echo "$out" | tail -40; fail "scripts/package.sh failed"; }
deb=$(echo "$out" | tail -1)
[ -f "$src/$deb" ] && deb=$src/$deb
[ -f "$deb" ] || fail "scripts/package.sh named no package: $deb"
ok "built $(basename "$deb")"

echo "--- lintian (every tag, informational ones included)"
lintian --pedantic --display-info --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" | tee "$tmp/lintian"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors"
! grep -q '^E:' "$tmp/lintian" || fail "lintian reports errors"
ok "lintian reports no error"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libzip libical libqt6sql6-sqlite libqt6multimedia6 gstreamer1.0-plugins-good breeze-icon-theme \
    fonts-dejavu-core qt6-translations-l10n libqt6widgets6; do
    [[ ", $depends" == *", $needed"* ]] || fail "the package does not depend on $needed: $depends"
done
ok "depends on the linked and the by-name libraries: $depends"

root=$tmp/unpacked
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/quillmere.desktop" || fail "desktop-file-validate"
ok "desktop-file-validate quillmere.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillmere.quillmere.metainfo.xml" ||
    fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree (metainfo with its desktop entry)"
ok "appstreamcli validate --no-net"

version=$(dpkg-deb -f "$deb" Version)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/usr/share/metainfo/"*.xml | head -1)
logged=$(zcat "$root/usr/share/doc/quillmere/changelog.gz" | sed -n '1s/^quillmere (\([^)]*\)).*/\1/p')
[ "$version" = "$release" ] && [ "$version" = "$logged" ] ||
    fail "versions disagree: package $version, AppStream release $release, changelog $logged"
ok "package, AppStream release and changelog are all $version"

# --- a display and the programs on it
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
display=:$(head -1 "$tmp/display")

# A fresh account: an empty home and runtime folder of its own, nothing else of ours.
account() { # folder, user
    mkdir -p "$1/home" "$1/runtime"
    chmod 700 "$1/runtime"
    chown -R "$2" "$1"
}
# Starts program as user with the account's folders; the window's id goes to $window.
start() { # folder, user, program
    local user=$2 pid
    env -i PATH=/usr/bin:/bin HOME="$1/home" XDG_RUNTIME_DIR="$1/runtime" DISPLAY="$display" LANG=C.UTF-8 \
        QT_QPA_PLATFORM=xcb setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "$3" \
        >"$1/program.log" 2>&1 &
    pid=$!
    pids+=($pid)
    window=
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || fail "$3 ended before showing its window: $(cat "$1/program.log")"
        for w in $(xwininfo -display "$display" -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Quillmere 7[^"]*": ("Quillmere".*/\1/p'); do
            xprop -display "$display" -id "$w" _NET_WM_PID | grep -q "= $pid\$" && window=$w
        done
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$3 showed no main window: $(cat "$1/program.log")"
    program_pid=$pid
}
stop() { # pid
    kill "$1"
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    fail "the program did not end on SIGTERM"
}
# The 16x16 picture of the window's icon (_NET_WM_ICON) against a PNG: "same" or "different".
icon_matches() { # window, png
    xprop -display "$display" -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON >"$tmp/icon.txt"
    python3 - "$tmp/icon.txt" "$2" <<'EOF'
import struct, sys, zlib
text = open(sys.argv[1]).read().split("=", 1)[1]
v = [int(x) for x in text.replace(",", " ").split()]
icons, i = {}, 0
while i + 2 <= len(v):
    w, h = v[i], v[i + 1]
    icons[(w, h)] = v[i + 2:i + 2 + w * h]
    i += 2 + w * h
data = open(sys.argv[2], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and colour == 6, "an 8-bit RGBA PNG"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for x in range(stride):
        a = line[x - 4] if x >= 4 else 0
        b, c = prev[x], prev[x - 4] if x >= 4 else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
shown = icons.get((w, h))
if shown is None:
    print("different (no %dx%d icon among %s)" % (w, h, sorted(icons)))
    sys.exit()
worst = 0
for y in range(h):
    for x in range(w):
        r, g, b, a = rows[y][x * 4:x * 4 + 4]
        s = shown[y * w + x]
        sa, sr, sg, sb = s >> 24 & 255, s >> 16 & 255, s >> 8 & 255, s & 255
        # Colours of nearly transparent pixels do not survive premultiplication.
        d = max([abs(a - sa)] + ([abs(r - sr), abs(g - sg), abs(b - sb)] if a >= 64 else []))
        worst = max(worst, d)
print("same" if worst <= 8 else "different (by %d)" % worst)
EOF
}

# --- the build folder's run, as before: files and Rirur beside the executables
acct=$tmp/builder
account "$acct" root
start "$acct" root "$build/bin/Quillmere"
built_icon=$(icon_matches "$window" "$src/resources/desktop/icons/quillmere-16.png")
stop "$program_pid"
grep -qx "fsound=$build/bin/Sounds/ORCHESTR.WAV" "$acct/home/.local/share/Quillmere Pro/setting.ini" ||
    fail "the build folder's run does not name its own sound: $(grep fsound "$acct/home/.local/share/Quillmere Pro/setting.ini")"
grep -qx "Exec=\"$build/bin/Rirur\"" "$acct/home/.config/autostart/Rirur.desktop" ||
    fail "the build folder's run does not start its own Rirur: $(cat "$acct/home/.config/autostart/Rirur.desktop")"
[[ "$built_icon" == different* ]] || fail "the build folder's run shows the theme's icon, which is not installed yet"
ok "the build folder's run finds its sound and Rirur beside its executables (its icon drawn: $built_icon)"

# --- installed
dpkg -i "$deb" >"$tmp/dpkg-i.log" 2>&1 || { cat "$tmp/dpkg-i.log"; fail "dpkg -i"; }
installed_by_us=1
dpkg -L quillmere | sort >"$tmp/listed"
while read -r path; do
    [ -e "$path" ] || fail "dpkg -L lists $path, which is not there"
    [ -d "$path" ] || echo "$path"
done <"$tmp/listed" >"$tmp/files"
for f in /usr/bin/Quillmere /usr/bin/Rirur /usr/share/quillmere/Sounds/ORCHESTR.WAV /usr/share/quillmere/Skins/Aqua.qss \
    /usr/share/applications/quillmere.desktop /usr/share/icons/hicolor/scalable/apps/quillmere.svg \
    /usr/share/icons/hicolor/48x48/apps/quillmere.png /usr/share/metainfo/org.quillmere.quillmere.metainfo.xml; do
    grep -qx "$f" "$tmp/files" || fail "the package does not install $f"
done
module=$(grep '/quillmere/qm_sound\.so$' "$tmp/files") || fail "the package does not install the sound module"
[[ "$module" == /usr/lib/*/quillmere/qm_sound.so ]] || fail "the sound module is not in a lib folder: $module"
ok "dpkg -i installed $(wc -l <"$tmp/files") files, the sound module as $module"

acct=$tmp/user
account "$acct" nobody
start "$acct" nobody /usr/bin/Quillmere
data="$acct/home/.local/share/Quillmere Pro"
grep -qx "fsound=/usr/share/quillmere/Sounds/ORCHESTR.WAV" "$data/setting.ini" ||
    fail "the installed program does not find its sound in /usr/share/quillmere: $(grep fsound "$data/setting.ini")"
for t in "$src"/resources/templates/ru/*.rtf "$src"/resources/templates/en/*.rtf; do
    lang=$(basename "$(dirname "$t")")
    cmp -s "$t" "$data/Template/$lang/$(basename "$t")" || fail "template $lang/$(basename "$t") was not laid out"
done
ok "the installed program found its sound in /usr/share/quillmere and laid out its templates in the new data folder"
entry=$acct/home/.config/autostart/Rirur.desktop
grep -qx 'Exec="/usr/bin/Rirur"' "$entry" || fail "Rirur's autostart entry does not name /usr/bin/Rirur: $(cat "$entry")"
desktop-file-validate "$entry" || fail "desktop-file-validate Rirur.desktop"
ok "Rirur's autostart entry names /usr/bin/Rirur and is a valid desktop entry"
theme_icon=$(icon_matches "$window" /usr/share/icons/hicolor/16x16/apps/quillmere.png)
[ "$theme_icon" = same ] || fail "the window's icon is not the theme's quillmere icon: $theme_icon"
ok "the main window shows the quillmere icon of the hicolor theme"
stop "$program_pid"

# --- removed: every installed file goes, the user's data stays
dpkg -r quillmere >"$tmp/dpkg-r.log" 2>&1 || { cat "$tmp/dpkg-r.log"; fail "dpkg -r"; }
installed_by_us=0
while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    # A folder may stay only while another package still owns it (/usr/share/icons/...).
    [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
    fail "dpkg -r left $path behind"
done <"$tmp/listed"
[ -f "$data/Data/database.abs" ] && [ -f "$data/setting.ini" ] || fail "dpkg -r took the user's data folder"
ok "dpkg -r removed all $(wc -l <"$tmp/files") files and the package's own folders; the user's data folder stays"

echo "$passed passed, 0 failed"
