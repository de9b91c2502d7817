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
    ;;
metainfo)
    appstreamcli validate --no-net "$src/data/$id.metainfo.xml"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$src/data/$id.metainfo.xml" ||
        fail "metainfo does not launch $id.desktop"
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
    ;;
libraries)
    # Libraries come from the system only: a look-alike library in the user's
    # working folder must not be loaded (an empty run path entry would).
    printf 'not a library' >"$scratch/libpng16.so.16"
    cp "$scratch/libpng16.so.16" "$scratch/libQt6Core.so.6"
    for program in "$build/cli/ovistrel-cli" "$build/app/ovistrel" \
                   "$build/cli/ovistrel-captions.so" "$build/cli/ovistrel-verify.so"; do
        if readelf -d "$program" | grep -E 'R(UN)?PATH'; then
            fail "$program has a run path"
        fi
    done
    (cd "$scratch" && "$build/cli/ovistrel-cli" -o - "cwd" | zbarimg -q --raw - 2>/dev/null | grep -qx cwd) ||
        fail "ovistrel-cli run in a folder holding a bad libpng16.so.16 does not work"
    ;;
deb)
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log"; fail "cpack"; }
    deb=$(ls "$scratch"/out/*.deb)
    dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$scratch/files"
    for f in /usr/bin/ovistrel /usr/bin/ovistrel-cli \
             /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
             /usr/share/icons/hicolor/scalable/apps/$id.svg \
             /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/128x128/apps/$id.png \
             /usr/share/icons/hicolor/256x256/apps/$id.png \
             /usr/share/man/man1/ovistrel.1.gz /usr/share/man/man1/ovistrel-cli.1.gz \
             /usr/share/bash-completion/completions/ovistrel-cli /usr/lib/ovistrel/ovistrel-captions.so \
             /usr/lib/ovistrel/ovistrel-verify.so; do
        grep -qx "$f" "$scratch/files" || fail "the package lacks $f"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libc6 libstdc++6 qt6-qpa-plugins; do
        echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
    done
    dpkg -x "$deb" "$scratch/root"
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
