#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Proves the Debian package installs and starts: it unpacks into a scratch root, its files are
# where desktops look for them, its dependencies were computed from the program's libraries,
# and the unpacked program runs against them.
# Usage: deb_install_test.sh PACKAGE.deb
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/package-lib.sh" "$@"

dpkg-deb -I "$deb"

# The libraries come from dpkg-shlibdeps, the font is listed by hand. Each library's package
# is the one holding it on this machine: the names differ between releases (Debian 13 calls
# Qt's core library's package libqt6core6t64).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expected=(fonts-liberation)
for library in libc.so.6 libQt6Core.so.6 libQt6Widgets.so.6; do
    owner=$(dpkg-query -S "*/$multiarch/$library" 2>/dev/null | head -n1 | cut -d: -f1 || true)
    [[ -n $owner ]] || { fail "no installed package holds $library"; continue; }
    expected+=("$owner")
done
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr -s ',|' '\n' <<<"$depends" | awk '{ print $1 }')
for package in "${expected[@]}"; do
    grep -qx "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
"$here/installed_files_test.sh" "$root" || fail "installed files"

# Debian's place for a game.
program=$root/usr/games/fokus
if missing=$(ldd "$program" | grep 'not found'); then
    fail "libraries not found: $missing"
fi

# A window program only ends when it is closed: still running when timeout stops it (status
# 124) means it started. Anything else is a crash or an error exit.
runtime=$scratch/runtime
mkdir -m 700 "$runtime"
status=0
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    timeout -k 5 2 "$program" >"$scratch/run.log" 2>&1 || status=$?
if ((status != 124)); then
    fail "the unpacked fokus exited with status $status instead of running"
fi
if grep -Eiq 'could not (load|find) the qt platform plugin|failed to start|cannot load library|qt\.qpa' "$scratch/run.log"; then
    fail "Qt could not start the unpacked fokus"
fi
if [[ -s $scratch/run.log ]]; then
    echo "fokus printed:"
    cat "$scratch/run.log"
fi

finish "package $(basename "$deb"): OK"
