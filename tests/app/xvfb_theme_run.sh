#!/usr/bin/env bash
# The real program on a virtual X display with a theme folder full of junk:
# pictures of random bytes, a binary Fonts.txt, a title picture 5000 pixels
# wide. It must start, show its window and name the files it did
# not take, and the title bar must stay a usable height.
#
#   xvfb_theme_run.sh PROGRAM
#
# Exit 0 when all holds, 1 when not, 77 when Xvfb or xdotool is missing.
set -euo pipefail
program="$1"

for tool in Xvfb xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (scripts/setup.sh installs it)"
        exit 77
    fi
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; cat "$work"/*.log 2>/dev/null | tail -20; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The themes folder is beside the program: a program folder of our own.
mkdir -p "$work/program"
cp "$program" "$work/program/corvandine"
# The window's library lives beside the program.
cp "$(dirname "$program")"/libcorvandine_window.so* "$work/program/"
archive="$work/archive"

# A first start builds the archive and the default theme.
"$work/program/corvandine" --archive "$archive" >"$work/first.log" 2>&1 &
first=$!
pids+=($first)
timeout 30 xdotool search --sync --onlyvisible --name 'Corvandine Organizer' >/dev/null ||
    fail "no window at the first start"
for _ in $(seq 150); do [ -f "$work/program/themes/default/key.bmp" ] && break; sleep 0.2; done
[ -f "$work/program/themes/default/key.bmp" ] || fail "the default theme was not written"
kill "$first"
wait "$first" 2>/dev/null || true

junk="$work/program/themes/junk"
mkdir -p "$junk"
python3 - "$junk" "$archive/coarc.abs" <<'PY'
import os, sqlite3, struct, sys, zlib
junk, archive = sys.argv[1], sys.argv[2]
for name in ("add.bmp", "co_kill.bmp", "help_hint.bmp", "barra_sx.bmp", "key.bmp"):
    with open(os.path.join(junk, name), "wb") as f:
        f.write(os.urandom(3000))
with open(os.path.join(junk, "Fonts.txt"), "wb") as f:
    f.write(os.urandom(2000))
with open(os.path.join(junk, "Colors.clr"), "wb") as f:
    f.write(b"clRed\r\nnot a colour\r\n")
# A real picture, 5000 x 1200, as a small PNG under the bitmap's name.
def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
row = b"\x00" + b"\x80\x20\x20" * 5000
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 5000, 1200, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(row * 1200, 9)) + chunk(b"IEND", b""))
with open(os.path.join(junk, "barra_mid.bmp"), "wb") as f:
    f.write(png)
db = sqlite3.connect(archive)
db.execute("UPDATE CRset63 SET theme_name = 'junk', minimized = 'N'")
db.commit()
PY

"$work/program/corvandine" --archive "$archive" >"$work/run.log" 2>&1 &
pids+=($!)
win="$(timeout 30 xdotool search --sync --onlyvisible --name '^Corvandine Organizer$' | head -n1)" ||
    fail "no window with the junk theme"
# The window, and over it the message naming what was not taken.
for _ in $(seq 150); do
    [ "$(xdotool search --onlyvisible --name 'Corvandine Organizer' | wc -l)" -ge 2 ] && break
    sleep 0.2
done
[ "$(xdotool search --onlyvisible --name 'Corvandine Organizer' | wc -l)" -ge 2 ] ||
    fail "no message about the theme's files"
for file in add.bmp co_kill.bmp help_hint.bmp barra_sx.bmp Fonts.txt "Colors.clr, line"; do
    grep -q -- "$file" "$work/run.log" || fail "the message does not name $file"
done
grep -q -- "barra_mid.bmp" "$work/run.log" && fail "the large title picture was refused, not capped"
height="$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')"
[ -n "$height" ] && [ "$height" -lt 1000 ] || fail "the window grew to $height pixels high"
echo "started with the junk theme; window height $height; refused files named"
