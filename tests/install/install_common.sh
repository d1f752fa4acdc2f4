# shellcheck shell=bash
# Sourced by install_tree.sh and deb_package.sh after their
# `set -euo pipefail`; not run on its own.

install_failures=0
install_fail() {
    echo "FAIL: $*" >&2
    install_failures=$((install_failures + 1))
}
# Every failure has been told; the status says whether there were any.
install_end() {
    [ "$install_failures" -eq 0 ] || { echo "$install_failures failure(s)" >&2; exit 1; }
    echo "ok"
}

icon_sizes="16 22 24 32 48 64 128 256"

# installed_files <source directory> <app id>: what an installation holds,
# relative to its prefix. The help folder's files are listed from the
# source, so a picture added to the help must be installed too.
installed_files() {
    local source_dir=$1 id=$2 size file
    echo bin/tabulo
    for file in "$source_dir"/docs/help/*; do
        echo "share/tabulo/${file##*/}"
    done
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    for size in $icon_sizes; do
        echo "share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "share/man/man1/tabulo.1.gz"
    echo "share/man/ja/man1/tabulo.1.gz"
    echo "share/doc/tabulo/copyright"
    echo "share/doc/tabulo/changelog.gz"
}

# gzip_is_reproducible <file>: made with gzip -n, so that the same content
# gives the same bytes: the header (RFC 1952) has no file name (bit 3 of
# the flags, byte 3) and a time stamp (bytes 4 to 7) of zero.
gzip_is_reproducible() {
    od -An -tu1 -N8 "$1" | awk '{ exit !($1 == 31 && $2 == 139 && int($4 / 8) % 2 == 0 && $5 + $6 + $7 + $8 == 0) }'
}
