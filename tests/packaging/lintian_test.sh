#!/usr/bin/env bash
# Checks the Debian package as Debian does: lintian may name no error, warning or info
# (an info that stays needs an override in the package, saying why), and the changelog's
# latest entry is the package's version.
# Usage: lintian_test.sh PACKAGE.deb
#        lintian_test.sh BUILD-DIR   (packages that build with cpack first)
set -euo pipefail

if (($# != 1)); then
    echo "usage: $0 PACKAGE.deb | BUILD-DIR" >&2
    exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/fokus-lintian.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

deb=$1
if [[ -d $1 ]]; then
    if ! cpack -G DEB --config "$1/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
        cat "$scratch/cpack.log" >&2
        exit 1
    fi
    debs=("$scratch"/package/*.deb)
    deb=${debs[0]}
fi
[[ -f $deb ]] || { echo "no such package: $deb" >&2; exit 1; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Pedantic tags are shown, not failed on: they are matters of taste.
lintian --version
if ! lintian --fail-on error,warning,info --display-info --pedantic --show-overrides "$deb"; then
    fail "lintian names the tags above"
fi

dpkg-deb -x "$deb" "$scratch/root"
changelog=$scratch/root/usr/share/doc/fokus/changelog.gz
package_version=$(dpkg-deb -f "$deb" Version)
if [[ ! -f $changelog ]]; then
    fail "no usr/share/doc/fokus/changelog.gz"
elif ! changelog_version=$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version); then
    fail "dpkg-parsechangelog cannot read usr/share/doc/fokus/changelog.gz"
elif [[ $changelog_version != "$package_version" ]]; then
    fail "the changelog's latest entry is $changelog_version, the package is $package_version"
fi

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package $(basename "$deb"): lintian clean"
