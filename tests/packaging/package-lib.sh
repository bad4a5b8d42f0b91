# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the tests of the Debian package, with the test's own arguments: the package to
# check ($deb), a scratch folder ($scratch) removed at exit, and the counting of failed checks.
if (($# != 1)); then
    echo "usage: $0 PACKAGE.deb" >&2
    exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/fokus-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

deb=$1
[[ -f $deb ]] || { echo "no such package: $deb" >&2; exit 1; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# finish MESSAGE: fails the test if any check failed, else prints MESSAGE.
finish() {
    if ((failures)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$*"
}
