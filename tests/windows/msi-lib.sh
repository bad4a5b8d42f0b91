# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the installer's tests: the package's properties; and, inside x-session and
# wine-session, where a per-user install of Fokus puts its pieces, and what "Apps & features" lists.

# windows_folder NAME: the Linux path of the folder a Windows environment variable names.
windows_folder() {
    winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"
}

# Sets install_dir and shortcut: the Linux paths of the program's folder and its shortcut.
find_install_paths() {
    install_dir=$(windows_folder LOCALAPPDATA)/Programs/Fokus
    shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Fokus.lnk"
}

# msi_property MSI NAME: a value of the package's Property table.
msi_property() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'
}

# The "Apps & features" entries named Fokus, one product code a line.
installed_products() {
    # Wine 10 writes the list to the console's error stream, wine 8 to its output.
    wine uninstaller --list 2>&1 | tr -d '\r' | sed -n 's/^\({[0-9A-F-]*}\)|||Fokus$/\1/p'
}
