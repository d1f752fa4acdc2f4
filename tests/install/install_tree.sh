#!/usr/bin/env bash
# `cmake --install` of this build into a fresh prefix holds what a desktop
# needs: the program, its help where the program looks for it, the menu
# entry, the icon in every size (each PNG as large as its folder says) and
# the software centre's description, the last two accepted by the
# freedesktop and AppStream validators; and what a system wants beside a
# program: manual pages in English and Japanese that man renders without a
# complaint and that tell every option the program knows, the licences
# and the changelog.
#
#   install_tree.sh <cmake> <build directory> <source directory> <app id> <version>
set -euo pipefail
cmake=$1 build=$2 source_dir=$3 id=$4 version=$5
# shellcheck source=install_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/install_common.sh"

prefix=$(mktemp -d /tmp/tabulo-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 ||
    { cat "$prefix.log" >&2; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

while read -r file; do
    [ -f "$prefix/$file" ] || install_fail "not installed: $file"
done < <(installed_files "$source_dir" "$id")
[ -x "$prefix/bin/tabulo" ] || install_fail "bin/tabulo is not executable"

# The program opens its help from <bindir>/../share/tabulo; the help and
# its pictures arrive as they stand in the source.
for file in "$source_dir"/docs/help/*; do
    cmp -s "$file" "$prefix/bin/../share/tabulo/${file##*/}" ||
        install_fail "help file differs or is missing: ${file##*/}"
done
cmp -s "$source_dir/data/icons/$id.svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ||
    install_fail "the scalable icon is not the drawing in data/icons"

# A PNG's width and height are the 4-byte big-endian numbers at bytes 16
# and 20, after the signature and the IHDR chunk's length and name.
png_size() {
    od -An -tu1 -N24 "$1" | tr -s ' \n' ' ' | awk '{
        if ($1 != 137 || $2 != 80 || $3 != 78 || $4 != 71 || $13 != 73 || $14 != 72 || $15 != 68 || $16 != 82) {
            print "not-a-png"; exit
        }
        printf "%dx%d\n", (($17 * 256 + $18) * 256 + $19) * 256 + $20, (($21 * 256 + $22) * 256 + $23) * 256 + $24
    }'
}
for size in $icon_sizes; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    [ -f "$png" ] || continue
    got=$(png_size "$png")
    [ "$got" = "${size}x$size" ] || install_fail "the ${size}x$size icon is $got"
done

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$desktop" ]; then
    # desktop-file-validate says "error" or "warning" for what is wrong and
    # exits 0 on warnings. Its hints pass: the one it gives is that Office
    # and Graphics are both main categories, and the editor is meant to be
    # found under either.
    report=$(desktop-file-validate "$desktop" 2>&1) || install_fail "desktop-file-validate: $report"
    if grep -E ': (error|warning):' <<<"$report" >&2; then
        install_fail "desktop-file-validate found faults in $id.desktop"
    fi
    # What the menu starts and shows must be what was installed.
    grep -qx 'Exec=tabulo %f' "$desktop" || install_fail "the menu entry does not start tabulo"
    grep -qx "Icon=$id" "$desktop" || install_fail "the menu entry does not show the installed icon"
fi
if [ -f "$metainfo" ]; then
    # --strict fails on warnings and infos too. The pedantic hint left is
    # the capital T of the id, which is how the program's name is spelt.
    appstreamcli validate-tree --no-net --strict "$prefix" >&2 ||
        install_fail "appstreamcli found faults in the installed tree"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        install_fail "the metainfo has no release entry for version $version"
fi

# The compressed pages and changelog are the ones in the tree, made with
# gzip -n so that each build gives the same bytes.
for pair in "man/tabulo.1 share/man/man1/tabulo.1.gz" "man/ja/tabulo.1 share/man/ja/man1/tabulo.1.gz" \
    "cmake/debian/changelog share/doc/tabulo/changelog.gz"; do
    read -r source installed <<<"$pair"
    [ -f "$prefix/$installed" ] || continue
    gzip -dc "$prefix/$installed" | cmp -s - "$source_dir/$source" || install_fail "$installed is not $source"
    gzip_is_reproducible "$prefix/$installed" || install_fail "$installed has a name or a time stamp in its gzip header"
done
cmp -s "$source_dir/cmake/debian/copyright" "$prefix/share/doc/tabulo/copyright" ||
    install_fail "share/doc/tabulo/copyright is not cmake/debian/copyright"

# Every option `tabulo --help` lists (it needs no display), and where the
# settings and the recovery copies are, stand in both manual pages as man
# shows them. man says what troff could not lay out; groff cannot break a
# line of Japanese between two characters, which lintian forgives Japanese
# pages too, and nothing else may be said.
help=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/tabulo" --help) || install_fail "tabulo --help failed"
mapfile -t options < <(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,')
[ "${#options[@]}" -ge 2 ] || install_fail "no options read from tabulo --help: $help"
for page in share/man/man1/tabulo.1.gz share/man/ja/man1/tabulo.1.gz; do
    [ -f "$prefix/$page" ] || continue
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/$page" 2>"$prefix.man") ||
        install_fail "man -l $page failed"
    forgiven='^$'
    [[ $page == */ja/* ]] && forgiven="can't break line"
    if grep -v "$forgiven" "$prefix.man" >&2; then
        install_fail "man has something to say about $page"
    fi
    rm -f "$prefix.man"
    # shellcheck disable=SC2016 # the variables' names as the pages print them
    for word in "${options[@]}" '$XDG_CONFIG_HOME/tabulo/tabulo.conf' '$XDG_STATE_HOME/tabulo/' \
        XDG_CONFIG_HOME XDG_STATE_HOME HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; do
        grep -qwF -- "$word" <<<"$shown" || install_fail "$page does not say $word"
    done
done

install_end
