#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Debian package as Debian does: lintian may name no error, warning or info
# (an info that stays needs an override in the package, saying why), and the changelog's
# latest entry is the package's version.
# Usage: lintian_test.sh PACKAGE.deb
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/package-lib.sh" "$@"

# Pedantic tags are shown, not failed on: they are matters of taste. Lintian leaves a file of
# its ELF cache in the temporary folder (mldbm-elf-*): it gets one of its own.
lintian --version
mkdir "$scratch/tmp"
if ! TMPDIR=$scratch/tmp lintian --fail-on error,warning,info --display-info --pedantic --show-overrides "$deb"; then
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
