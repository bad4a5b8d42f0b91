#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that an installed fokus fits together the way desktops look for it: the AppStream
# component names an installed desktop entry, whose command and icon are installed, the icon
# in every size we ship, the command with its manual page; and nothing else is installed.
# Usage: installed_files_test.sh ROOT        (a tree holding usr/, e.g. an unpacked package)
#        installed_files_test.sh BUILD-DIR   (installs that build into a scratch tree first)
set -euo pipefail

if (($# != 1)); then
    echo "usage: $0 ROOT | BUILD-DIR" >&2
    exit 2
fi

scratch=
trap '[[ -z $scratch ]] || rm -rf "$scratch"' EXIT

root=$1
if [[ -f $1/CMakeCache.txt ]]; then
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/fokus-installed.XXXXXX")
    root=$scratch/root
    DESTDIR=$root cmake --install "$1" --prefix /usr >/dev/null
fi
usr=$root/usr

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Only these places: anything else is a stray install rule (headers, static libraries, tests).
while IFS= read -r file; do
    case ${file#"$root"/} in
    usr/bin/* | usr/games/* | usr/share/applications/* | usr/share/metainfo/* | usr/share/icons/hicolor/* | \
        usr/share/man/man6/* | usr/share/doc/fokus/*) ;;
    *) fail "unexpected file installed: ${file#"$root"/}" ;;
    esac
done < <(find "$root" \( -type f -o -type l \))

metainfos=("$usr"/share/metainfo/*.metainfo.xml)
if ((${#metainfos[@]} != 1)) || [[ ! -f ${metainfos[0]} ]]; then
    fail "expected exactly one file in usr/share/metainfo, found: ${metainfos[*]}"
    exit 1
fi
metainfo=${metainfos[0]}
app_id=$(basename "$metainfo" .metainfo.xml)
echo "application id: $app_id"

# Also checks the launchable's desktop entry is installed beside it.
if ! "$(dirname "${BASH_SOURCE[0]}")/validate-metainfo" validate-tree "$root"; then
    fail "appstreamcli validate-tree"
fi

desktop=$usr/share/applications/$app_id.desktop
if [[ ! -f $desktop ]]; then
    fail "no desktop entry named after the application id: ${desktop#"$root"/}"
    exit 1
fi
entry() { sed -n "s/^$1=//p" "$desktop"; }

# Found through PATH: in bin, or in games where Debian puts it.
exec_line=$(entry Exec)
command=${exec_line%% *}
if [[ ! -x $usr/bin/$command && ! -x $usr/games/$command ]]; then
    fail "Exec=$exec_line: neither usr/bin/$command nor usr/games/$command is an installed program"
fi
[[ -f $usr/share/man/man6/$command.6.gz ]] || fail "no manual page usr/share/man/man6/$command.6.gz"
# A build for the Debian package leaves them to debhelper (FOKUS_DOC_FILES=no): not twice.
for file in copyright changelog.gz; do
    if [[ ${FOKUS_DOC_FILES:-yes} == no ]]; then
        [[ ! -e $usr/share/doc/fokus/$file ]] || fail "usr/share/doc/fokus/$file is debhelper's to install"
    else
        [[ -f $usr/share/doc/fokus/$file ]] || fail "missing usr/share/doc/fokus/$file"
    fi
done

icon=$(entry Icon)
[[ $icon == "$app_id" ]] || fail "Icon=$icon, expected the application id $app_id"
for size in 16 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    if [[ ! -f $png ]]; then
        fail "missing icon ${png#"$root"/}"
    elif ! file -b "$png" | grep -q "^PNG image data, $size x $size,"; then
        fail "${png#"$root"/} is not a ${size}x$size PNG: $(file -b "$png")"
    fi
done

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installed files: OK"
