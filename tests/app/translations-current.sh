#!/bin/sh
# Runs lupdate over the window's sources into copies of the catalogs and
# fails if a text is missing from them or left untranslated.
set -eu
lupdate=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cp "$source"/translations/ovistrel_*.ts "$work"/
cd "$source"
"$lupdate" -no-obsolete -locations none -tr-function-alias QT_TRANSLATE_NOOP+=TRANSLATABLE \
    app/*.h content/*.h app/*.cpp content/*.cpp scan/ScanCheck.cpp -ts "$work"/ovistrel_*.ts >"$work/lupdate.log" 2>&1 ||
    { cat "$work/lupdate.log"; exit 1; }
status=0
for ts in "$work"/ovistrel_*.ts; do
    if grep -q 'type="unfinished"' "$ts"; then
        echo "$(basename "$ts"): untranslated or new texts:"
        grep -B2 'type="unfinished"' "$ts" | sed -n 's/.*<source>\(.*\)<\/source>.*/  \1/p'
        status=1
    fi
    if ! cmp -s "$ts" "$source/translations/$(basename "$ts")"; then
        echo "$(basename "$ts") differs from what lupdate makes of the sources:"
        diff "$source/translations/$(basename "$ts")" "$ts" | head -20
        status=1
    fi
done
exit $status
