#!/bin/sh
# Starts the program on a virtual X server, types an address into the memo
# that has the focus at start, takes a screenshot of the screen and reads
# the symbol in it back with zbarimg.
# Usage: smoke.sh <ovistrel executable> <output folder>
# The folder keeps shot.png and the program's output.
set -eu

if [ "${1:-}" != --inside ]; then
    program=$1
    out=$2
    rm -rf "$out"
    mkdir -p "$out/config"
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$program" "$out"
fi

program=$2
out=$3
text="https://example.org/ovistrel?smoke=1"
# A settings folder of its own, and the X platform whatever the caller set.
export XDG_CONFIG_HOME="$out/config"
export QT_QPA_PLATFORM=xcb

"$program" >"$out/ovistrel.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ovistrel - ' | head -n 1)
if [ -z "$window" ]; then
    echo "the window did not appear" >&2
    exit 1
fi
xdotool windowfocus --sync "$window"
xdotool type --delay 20 "$text"

# The picture follows every keystroke; poll until the whole text is read.
read=""
tries=0
while [ "$tries" -lt 50 ]; do
    import -window root "$out/shot.png"
    read=$(zbarimg --raw -q "$out/shot.png" || true)
    [ "$read" = "$text" ] && break
    tries=$((tries + 1))
    sleep 0.2
done

if [ "$read" != "$text" ]; then
    echo "expected: $text" >&2
    echo "read:     $read" >&2
    exit 1
fi
echo "read back: $read"
