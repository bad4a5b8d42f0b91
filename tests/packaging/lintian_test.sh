#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Debian package as Debian does: lintian, on the upload (the source package, the
# package and its debug symbols), may name no error, warning, info or pedantic tag (one that
# stays needs an override in the package, saying why); and the changelog's latest entry is the
# package's version.
# Usage: lintian_test.sh UPLOAD.changes
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/package-lib.sh" "$@"

changes=$deb
[[ $changes == *.changes ]] || { echo "usage: $0 UPLOAD.changes" >&2; exit 2; }
deb=$(dirname "$changes")/$(sed -n 's/^ [0-9a-f]\{64\} [0-9]* \(fokus_[^ ]*\.deb\)$/\1/p' "$changes" | head -n 1)
[[ -f $deb ]] || { echo "$changes names no fokus_*.deb beside it" >&2; exit 1; }

# Lintian leaves a file of its ELF cache in the temporary folder (mldbm-elf-*): it gets one
# of its own.
lintian --version
mkdir "$scratch/tmp"
if ! TMPDIR=$scratch/tmp lintian --fail-on error,warning,info,pedantic --display-info --pedantic --show-overrides \
    "$changes"; then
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

finish "package $(basename "$deb"): lintian clean"
