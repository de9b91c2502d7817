#!/bin/sh
# Checks of what an installation holds, as the desktop and Debian tools see
# it. Usage: check.sh CHECK SOURCE_DIR BUILD_DIR
set -eu
check=$1 src=$2 build=$3
id=example.karnwell.Ovistrel
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case $check in
desktop)
    desktop-file-validate "$src/data/$id.desktop"
    out=$(desktop-file-validate "$src/data/$id.desktop" 2>&1)
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx "Icon=$id" "$src/data/$id.desktop" || fail "the icon is not named by the id"
    # "Open With" offers the window for the pictures it reads, and passes
    # the file on.
    for type in image/png image/jpeg image/gif image/bmp; do
        grep -q "^MimeType=\(.*;\)\{0,1\}$type;" "$src/data/$id.desktop" || fail "the desktop file does not declare $type"
    done
    grep -qx 'Exec=ovistrel %f' "$src/data/$id.desktop" || fail "Exec does not pass the file on"
    # Every language of the window's catalogs describes the program too.
    for ts in "$src"/translations/ovistrel_*.ts; do
        lang=$(basename "$ts" .ts | sed 's/^ovistrel_//')
        for key in GenericName Comment Keywords; do
            grep -q "^$key\[$lang\]=" "$src/data/$id.desktop" || fail "the desktop file has no $key[$lang]"
        done
    done
    ;;
metainfo)
    appstreamcli validate --no-net "$src/data/$id.metainfo.xml"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$src/data/$id.metainfo.xml" ||
        fail "metainfo does not launch $id.desktop"
    for ts in "$src"/translations/ovistrel_*.ts; do
        lang=$(basename "$ts" .ts | sed 's/^ovistrel_//')
        for element in summary p caption; do
            grep -q "<$element xml:lang=\"$lang\">" "$src/data/$id.metainfo.xml" || fail "metainfo has no $element in $lang"
        done
    done
    # The description and the window's manual page name every picture format
    # (the window saves those the tool writes).
    for format in $("$build/cli/ovistrel-cli" --help | sed -n 's/^ *--format \([a-z|]*\).*/\1/p' | tr '|' ' '); do
        upper=$(echo "$format" | tr a-z A-Z)
        grep -qw "$upper" "$src/data/$id.metainfo.xml" || fail "metainfo does not name $upper"
        grep -qw "$upper" "$src/data/man/ovistrel.1" || fail "ovistrel.1 does not name $upper"
    done
    ;;
manpages)
    for page in "$src"/data/man/*.1; do
        warnings=$(LC_ALL=C.UTF-8 groff -t -man -ww -z "$page" 2>&1)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
    # Every option of --help is described in the manual page.
    for option in $("$build/cli/ovistrel-cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        roff=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
        grep -q -- "$roff" "$src/data/man/ovistrel-cli.1" || fail "ovistrel-cli.1 does not describe $option"
    done
    ;;
completion)
    # Complete as bash would, with the built program first on PATH.
    complete_words() {
        PATH="$build/cli:$PATH" bash -c '
            . /usr/share/bash-completion/bash_completion
            . "$0"
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
            COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            _ovistrel_cli ovistrel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
            printf "%s\n" "${COMPREPLY[@]}"' "$src/data/completion/ovistrel-cli" "$@"
    }
    [ "$(complete_words ovistrel-cli --ki)" = "--kind" ] || fail "--ki does not complete to --kind"
    [ "$(complete_words ovistrel-cli --kind w | tr '\n' ' ')" = "wifi " ] || fail "--kind w does not complete to wifi"
    [ "$(complete_words ovistrel-cli -l '' | tr '\n' ' ')" = "L M Q H " ] || fail "-l does not offer the levels"
    help=$("$build/cli/ovistrel-cli" --help)
    # Every option of --help, and nothing else, is offered for a lone dash.
    options=$(echo "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' ')
    [ "$(complete_words ovistrel-cli - | sort | tr '\n' ' ')" = "$options" ] ||
        fail "'-' completes to '$(complete_words ovistrel-cli - | tr '\n' ' ')', not the options of --help: $options"
    # Every option whose value --help lists as a|b|c is offered exactly those
    # choices, under its long and its short name.
    echo "$help" | sed -n 's/^ *\(-\([a-zA-Z]\), \)\{0,1\}--\([a-z-]*\) \([^ ]*|[^ ]*\).*/\2 \3 \4/p' >"$scratch/choices"
    grep -q '^ *format ' "$scratch/choices" || fail "no choices of --format found in --help"
    while read -r short long values; do
        [ -n "$values" ] || { values=$long long=$short short=; }
        want=$(echo "$values" | tr '|' '\n' | sort | tr '\n' ' ')
        for name in "--$long" ${short:+"-$short"}; do
            got=$(complete_words ovistrel-cli "$name" '' | sort | tr '\n' ' ')
            [ "$got" = "$want" ] || fail "$name completes to '$got', not to the choices of --help: $want"
        done
    done <"$scratch/choices"
    # -o offers a file of every picture format (any case), and no other file.
    mkdir "$scratch/files"
    formats=$(sed -n 's/^ *format //p' "$scratch/choices" | tr '|' ' ')
    want=
    for format in $formats; do
        upper=$(echo "$format" | tr a-z A-Z)
        touch "$scratch/files/a.$format" "$scratch/files/b.$upper"
        want="$want a.$format b.$upper"
    done
    touch "$scratch/files/notes.txt"
    want=$(echo $want | tr ' ' '\n' | sort | tr '\n' ' ')
    got=$(cd "$scratch/files" && complete_words ovistrel-cli -o '' | sort | tr '\n' ' ')
    [ "$got" = "$want" ] || fail "-o completes to '$got', not to the pictures $want"
    ;;
libraries)
    # Libraries come from the system only: a look-alike library in the user's
    # working folder must not be loaded (an empty run path entry would). The
    # planted ones are those a PNG and a GIF really load: libpng and zlib by
    # the loader, giflib by dlopen.
    for lib in libpng16.so.16 libz.so.1 libgif.so.7 libQt6Core.so.6; do
        printf 'not a library' >"$scratch/$lib"
    done
    for program in "$build/cli/ovistrel-cli" "$build/app/ovistrel" \
                   "$build/cli/ovistrel-captions.so" "$build/cli/ovistrel-verify.so"; do
        if readelf -d "$program" | grep -E 'R(UN)?PATH'; then
            fail "$program has a run path"
        fi
    done
    for format in png gif; do
        (cd "$scratch" && "$build/cli/ovistrel-cli" --format $format -o - "cwd" | zbarimg -q --raw - 2>/dev/null |
            grep -qx cwd) || fail "ovistrel-cli run in a folder of bad libraries writes no readable $format"
        # Where the loader is sent to that folder, the bad library is taken
        # and refused: the check above would see it.
        if (cd "$scratch" && LD_LIBRARY_PATH=. "$build/cli/ovistrel-cli" --format $format -o - "cwd" \
                >/dev/null 2>"$scratch/refused"); then
            fail "a bad library on LD_LIBRARY_PATH did not stop the $format picture"
        fi
    done
    ;;
deb)
    # The package as the README builds it: for /usr, hardened, and clean to
    # lintian. Its build folder stays inside this build, so reruns are quick.
    "$src/scripts/package" "$build/deb" >"$scratch/package.log" 2>&1 ||
        { cat "$scratch/package.log"; fail "scripts/package (build, cpack or lintian)"; }
    deb=$(ls "$build"/deb/*.deb)
    dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$scratch/files"
    for f in /usr/bin/ovistrel /usr/bin/ovistrel-cli \
             /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
             /usr/share/icons/hicolor/scalable/apps/$id.svg \
             /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/128x128/apps/$id.png \
             /usr/share/icons/hicolor/256x256/apps/$id.png \
             /usr/share/man/man1/ovistrel.1.gz /usr/share/man/man1/ovistrel-cli.1.gz \
             /usr/share/bash-completion/completions/ovistrel-cli /usr/share/doc/ovistrel/copyright \
             /usr/share/doc/ovistrel/changelog.gz; do
        grep -qx "$f" "$scratch/files" || fail "the package lacks $f"
    done
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    for plugin in ovistrel-captions.so ovistrel-verify.so; do
        grep -qx "/usr/lib/$multiarch/ovistrel/$plugin" "$scratch/files" ||
            fail "the package lacks $plugin in the multiarch library folder"
    done
    # A library loaded with dlopen is invisible to shlibdeps: each one the
    # programs name must be declared.
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libc6 libstdc++6 libpng16-16 zlib1g libgif7 qt6-qpa-plugins; do
        echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
    done
    dpkg -x "$deb" "$scratch/root"
    # Hardened as Debian builds: position-independent, read-only relocations
    # bound at start, stack protector and checked string functions.
    for program in "$scratch/root/usr/bin/ovistrel" "$scratch/root/usr/bin/ovistrel-cli"; do
        readelf -h "$program" | grep -q 'Type: *DYN' || fail "$program is not position-independent"
        readelf -lW "$program" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
        readelf -dW "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "$program does not bind now"
        readelf -sW --dyn-syms "$program" | grep -q __stack_chk_fail || fail "$program has no stack protector"
        readelf -sW --dyn-syms "$program" | grep -q '__[a-z]*_chk@' || fail "$program has no checked functions"
    done
    # The copyright file holds the licence of LICENSE.
    grep -q "^License: Expat" "$scratch/root/usr/share/doc/ovistrel/copyright" || fail "copyright names no licence"
    grep -q "^Copyright: .*Karnwell Software" "$scratch/root/usr/share/doc/ovistrel/copyright" ||
        fail "copyright names no holder"
    sed -n '/^Permission/,$p' "$src/LICENSE" | while IFS= read -r line; do
        [ -z "$line" ] && continue
        grep -qF -- "$line" "$scratch/root/usr/share/doc/ovistrel/copyright" || fail "copyright lacks: $line"
    done
    # A GIF loads giflib at run time.
    "$scratch/root/usr/bin/ovistrel-cli" -o - --format gif "installed" | zbarimg -q --raw - 2>/dev/null |
        grep -qx installed || fail "the installed ovistrel-cli writes no readable GIF"
    version=$("$scratch/root/usr/bin/ovistrel-cli" --version)
    [ "$version" = "ovistrel-cli $(dpkg-deb -f "$deb" Version)" ] || fail "installed --version says '$version'"
    "$scratch/root/usr/bin/ovistrel-cli" -o - "installed" | zbarimg -q --raw - 2>/dev/null | grep -qx installed ||
        fail "the installed ovistrel-cli writes no readable picture"
    # Captions load their plugin from the unpacked tree, not the build's.
    "$scratch/root/usr/bin/ovistrel-cli" -o "$scratch/caption.png" --bottom "Caption" "installed" ||
        fail "the installed ovistrel-cli cannot draw a caption"
    # So do the readers of --verify.
    "$scratch/root/usr/bin/ovistrel-cli" --verify -o "$scratch/verify.png" "installed" ||
        fail "the installed ovistrel-cli cannot --verify"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
