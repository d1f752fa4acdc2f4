#!/usr/bin/env bash
# `cpack -G DEB` makes tabulo_<version>_<architecture>.deb that installs
# everything under /usr, names what the program needs to run (Qt 6 Widgets,
# ICU and the IPA fonts), carries its licences, changelog and manual pages
# as Debian wants them, passes lintian without an error or a warning that
# its overrides file does not explain, and holds a binary built with the
# hardening flags Debian's own packages have.
#
# A package is made from a Release build. When the build under test is
# another (the sanitized one, at -O0, where _FORTIFY_SOURCE does nothing),
# a Release build of the program alone is made inside it, in package/, and
# kept there so that the next run only builds what changed. The package is
# made in a directory of its own, never left in the build tree.
#
#   deb_package.sh <cmake> <cpack> <build directory> <source directory> <app id> <version>
set -euo pipefail
cmake=$1 cpack=$2 build=$3 source_dir=$4 id=$5 version=$6
# shellcheck source=install_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/install_common.sh"

out=$(mktemp -d /tmp/tabulo-deb.XXXXXX)
trap 'rm -rf "$out"' EXIT

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
case "$(cached CMAKE_BUILD_TYPE) $(cached TABULO_SANITIZE)" in
Release\ OFF | RelWithDebInfo\ OFF) release=$build ;;
*)
    release="$build/package"
    { "$cmake" -S "$source_dir" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
        -DTABULO_SANITIZE=OFF -DTABULO_BUILD_TESTS=OFF -DTABULO_BUILD_BENCH=OFF &&
        nice "$cmake" --build "$release"; } >"$out/build.log" 2>&1 ||
        { tail -40 "$out/build.log" >&2; exit 1; }
    ;;
esac

"$cpack" --config "$release/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }

deb="$out/tabulo_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { install_fail "no $(basename "$deb"); made: $(cd "$out" && echo *.deb)"; install_end; }

dpkg-deb -I "$deb" >"$out/info"
dpkg-deb -c "$deb" >"$out/contents"
field() { sed -n "s/^ $1: //p" "$out/info"; }

[ "$(field Package)" = tabulo ] || install_fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || install_fail "Version: $(field Version)"
case $(field Section) in editors | graphics) ;; *) install_fail "Section: $(field Section)" ;; esac
[ -n "$(field Maintainer)" ] || install_fail "no Maintainer"
[ -n "$(field Homepage)" ] || install_fail "no Homepage"
[ -n "$(field Description)" ] || install_fail "no Description"

# Each needed package stands as a whole name in Depends, not as a part of
# another name (libicu72 is not libicu72-dev).
depends=", $(field Depends),"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libicu72 fonts-ipafont-gothic fonts-ipafont-mincho; do
    grep -Eq ", *$package( \([^)]*\))? *," <<<"$depends" || install_fail "Depends does not name $package: $(field Depends)"
done

# dpkg-deb -c lists "./usr/bin/tabulo" with its mode first.
while read -r file; do
    grep -q " \./usr/$file\$" "$out/contents" || install_fail "not in the package: /usr/$file"
done < <(installed_files "$source_dir" "$id")
grep -Eq '^-rwxr-xr-x .* \./usr/bin/tabulo$' "$out/contents" || install_fail "/usr/bin/tabulo is not executable"
if grep -v ' \./usr/' "$out/contents" | grep -v ' \./$' >&2; then
    install_fail "the package puts files outside /usr"
fi

dpkg-deb -x "$deb" "$out/root"
doc="$out/root/usr/share/doc/tabulo"
# The changelog's newest entry is this release.
if [ -f "$doc/changelog.gz" ]; then
    top=$(zcat "$doc/changelog.gz" | head -1)
    [[ $top == "tabulo ($version) "* ]] || install_fail "the changelog's newest entry is not $version: $top"
fi
# The copyright file names every licence of what the package holds.
if [ -f "$doc/copyright" ]; then
    for licence in Expat CC0-1.0; do
        grep -qx "License: $licence" "$doc/copyright" || install_fail "copyright has no $licence paragraph"
    done
fi

# hardening-check fails on any protection the binary lacks and says which.
# Control-flow protection is not asked for: Debian 12's C start files
# (crt1.o) carry no CET marking, so the linker leaves it out of every
# program, -fcf-protection or not, Debian's own packages included.
hardening-check --nocfprotection "$out/root/usr/bin/tabulo" >&2 ||
    install_fail "hardening-check: the binary lacks a protection"

# lintian reads the overrides the package ships and leaves out what they
# explain; every other error or warning fails the test.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$out/lintian" 2>&1 ||
    install_fail "lintian: $(cat "$out/lintian")"

install_end
