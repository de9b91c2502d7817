#!/bin/sh
# Starts the program on a virtual X server under a window manager (openbox),
# types an address into the memo that has the focus at start, takes a
# screenshot of the screen and reads the symbol in it back with zbarimg.
# Then closes and reopens the window ten times (Ctrl+Q, so the settings are
# written as a user's close writes them): it must come back where it stood.
# Last, screenshots with an 11 pt desktop font and at scale 2, where the
# whole window, title bar included, must be on the screen.
# Usage: smoke.sh <ovistrel executable> <output folder>
# The folder keeps shot.png, shot-11pt.png, shot-scale2.png and the logs.
set -eu

if [ "${1:-}" != --inside ]; then
    program=$1
    out=$2
    rm -rf "$out"
    mkdir -p "$out/config"
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$program" "$out"
fi

program=$2
out=$3
text="https://example.org/ovistrel?smoke=1"
# A settings folder of its own, and the X platform whatever the caller set.
export XDG_CONFIG_HOME="$out/config"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_FONT_DPI || true

openbox >"$out/openbox.log" 2>&1 &
wm=$!
pid=""
trap 'kill $pid $wm 2>/dev/null || true' EXIT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "the window manager did not start" >&2; exit 1; }
    sleep 0.1
done

# Starts the program with the environment given as arguments and sets
# $window to its main window once it is mapped and framed.
start() {
    env "$@" "$program" >>"$out/ovistrel.log" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ovistrel - ' | head -n 1)
    if [ -z "$window" ]; then
        echo "the window did not appear" >&2
        exit 1
    fi
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
    sleep 0.3
}

# Closes the window as a user would and waits for the program to end.
quit() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers ctrl+q 2>/dev/null || true
    if ! timeout 10 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done"; then
        echo "Ctrl+Q did not close the window" >&2
        exit 1
    fi
    wait "$pid" || true
    pid=""
}

# The window's frame in root coordinates: "x y width height".
frame() {
    xwininfo -id "$window" -frame | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

start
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

# Ten closes and restarts: the frame stays where it was.
first=$(frame)
echo "place at start: $first"
quit
cycle=1
while [ "$cycle" -le 10 ]; do
    start
    now=$(frame)
    if [ "$now" != "$first" ]; then
        echo "restart $cycle: the window moved from $first to $now" >&2
        cat "$XDG_CONFIG_HOME"/ovistrel/*.ini >&2 || true
        exit 1
    fi
    quit
    cycle=$((cycle + 1))
done
echo "ten restarts, still at: $first"

# An 11 pt desktop font (the default 9 pt font at 11/9 of the dots per
# inch) and scale 2, each from a fresh settings folder.
check_fits() {
    set -- $(frame)
    if [ "$1" -lt 0 ] || [ "$2" -lt 0 ] || [ $(($1 + $3)) -gt 1600 ] || [ $(($2 + $4)) -gt 1000 ]; then
        echo "$5: the window's frame $* is not on the 1600x1000 screen" >&2
        exit 1
    fi
}
for setup in "11pt QT_FONT_DPI=117" "scale2 QT_SCALE_FACTOR=2"; do
    name=${setup%% *}
    rm -rf "$XDG_CONFIG_HOME"
    start ${setup#* }
    check_fits "$name"
    import -window root "$out/shot-$name.png"
    quit
done
echo "screenshots: $out/shot.png $out/shot-11pt.png $out/shot-scale2.png"
