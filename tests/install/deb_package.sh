#!/usr/bin/env bash
# `cpack -G DEB` of this build makes tabulo_<version>_<architecture>.deb
# that installs everything under /usr and names what the program needs to
# run: Qt 6 Widgets, ICU and the IPA fonts. The package is made in a
# directory of its own, never left in the build tree.
#
#   deb_package.sh <cpack> <build directory> <source directory> <app id> <version>
set -euo pipefail
cpack=$1 build=$2 source_dir=$3 id=$4 version=$5
# shellcheck source=install_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/install_common.sh"

out=$(mktemp -d /tmp/tabulo-deb.XXXXXX)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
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

install_end
