#!/usr/bin/env bash
# The real program on a virtual X display. An archive whose password an
# older version stored as typed holds only the password's hash as soon as
# the program has opened it, before anyone types. One whose password an older
# version hashed starts behind the lock panel; a wrong password typed on the
# keyboard (xdotool) leaves it locked, the right one opens it and the older
# hash is replaced by a current one.
#
#   xvfb_lock_run.sh PROGRAM
#
# Exit 0 when all holds, 1 when not, 77 when Xvfb or xdotool is missing.
set -euo pipefail
program="$1"
password="Secret9"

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

fail() { echo "FAIL: $*"; exit 1; }

# A display of our own, whatever number is free.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
archive="$work/archive"

column() { # column NAME: the settings row's value
    python3 - "$archive/coarc.abs" "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True)
print(db.execute("SELECT %s FROM CRset63" % sys.argv[2]).fetchone()[0])
PY
}

window() { # window NAME: the id of the program's window of that name, once mapped
    timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1
}

# A first start builds the archive (and reports the tables it made in a
# message of its own); the program is then stopped.
"$program" --archive "$archive" >"$work/first.log" 2>&1 &
first=$!
pids+=($first)
window 'Corvandine Organizer' >/dev/null || fail "no window at the first start"
kill "$first"
wait "$first" 2>/dev/null || true

# The password as an older version kept it, and the lock at every start.
python3 - "$archive/coarc.abs" "$password" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE CRset63 SET psw = ?, blocco = 'Y', minimized = 'N'", (sys.argv[2],))
db.commit()
PY

"$program" --archive "$archive" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
window '^Corvandine Organizer$' >/dev/null || fail "no window at the second start"
for _ in $(seq 150); do
    case "$(column psw)" in '$argon2id$'*) break ;; esac
    sleep 0.2
done
stored="$(column psw)"
case "$stored" in '$argon2id$'*) ;; *) fail "the opened archive still holds: $stored" ;; esac
for file in "$archive"/*; do
    if grep -qa -- "$password" "$file"; then
        fail "$(basename "$file") still holds the password in plain text"
    fi
done
echo "plain-text password hashed when the archive opened; stored: ${stored:0:30}..."
kill "$second"
wait "$second" 2>/dev/null || true

# A hash of the kind an older version wrote (PBKDF2-SHA-256).
python3 - "$archive/coarc.abs" "$password" <<'PY'
import base64, hashlib, sqlite3, sys
salt = b"0123456789abcdef"
key = hashlib.pbkdf2_hmac("sha256", sys.argv[2].encode(), salt, 10000, 32)
psw = "$pbkdf2-sha256$10000$%s$%s" % (base64.b64encode(salt).decode(), base64.b64encode(key).decode())
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE CRset63 SET psw = ?", (psw,))
db.commit()
PY

"$program" --archive "$archive" >"$work/third.log" 2>&1 &
pids+=($!)
win="$(window '^Corvandine Organizer$')" || fail "no window at the third start"
xdotool windowfocus --sync "$win"
for _ in $(seq 150); do [ "$(xdotool getwindowfocus)" = "$win" ] && break; sleep 0.2; done
[ "$(xdotool getwindowfocus)" = "$win" ] || fail "the window never had the keyboard"

# A wrong last character first, then mended: the field ends up holding the
# password, and only then may the lock open.
xdotool type --delay 40 "${password%?}8"
xdotool key --delay 40 BackSpace
xdotool type --delay 40 "${password: -1}"

for _ in $(seq 150); do
    case "$(column psw)" in '$argon2id$'*) break ;; esac
    sleep 0.2
done
stored="$(column psw)"
case "$stored" in '$argon2id$'*) ;; *) fail "the lock did not open, or kept the older hash" ;; esac
# Had the wrong password opened the lock, the new hash would be of it, and the
# keys after it would have missed the field: the program itself tells which
# password the stored hash holds.
agenda() { printf '%s\n' "$1" | "$program" --agenda --archive "$archive" >/dev/null 2>&1; }
agenda "$password" || fail "the stored hash does not take the password"
agenda "${password%?}8" && fail "the stored hash takes the wrong password"
echo "locked archive opened with the typed password; stored: ${stored:0:30}..."
