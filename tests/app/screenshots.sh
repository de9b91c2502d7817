#!/bin/sh
# screenshots.sh SHOW-WINDOW OUT-FOLDER: screenshots of the window on a
# 1280x900 virtual screen with a window manager, at desktop fonts of 9 to
# 12 pt, scales 1, 1.5 and 2, and under a dark palette and a dark style
# sheet. Look at them: layout tests check geometry, not legibility.
set -eu
show=$1
out=$2
mkdir -p "$out"
# shoot FILE COMMAND...: runs the command on a fresh screen and takes it.
shoot() {
    file=$1
    shift
    xvfb-run -a -s '-screen 0 1280x900x24' sh -c '
        file=$1
        shift
        openbox >/dev/null 2>&1 &
        sleep 1
        "$@" >/dev/null 2>&1 &
        sleep 4
        import -window root "$file"
        kill $! 2>/dev/null || true' sh "$file" "$@"
    echo "$file"
}
for scale in 1 1.5 2; do
    for points in 9 10 11 12; do
        shoot "$out/font$points-scale$scale.png" env QT_SCALE_FACTOR=$scale "$show" --font "$points" --text "Hello from Ovistrel"
    done
done
shoot "$out/dark-palette.png" "$show" --dark-palette --kind 1 --invalid
shoot "$out/dark-sheet.png" "$show" --dark-sheet --kind 1 --invalid
shoot "$out/dark-sheet-text.png" "$show" --dark-sheet --text "Hello from Ovistrel"
