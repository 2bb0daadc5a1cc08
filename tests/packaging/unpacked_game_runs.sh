#!/bin/sh
# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package, unpacked into a scratch root as a packager would look
# at it: the desktop entry and every icon are found through XDG_DATA_DIRS,
# both programs run from there, and the game finds its own files.
# Usage: unpacked_game_runs.sh PACKAGE_DIR APP_ID
set -eu
package_dir=$1 app_id=$2
deb=$(ls "$package_dir"/kelda_*.deb 2>/dev/null | head -n 1) || true
if [ -z "$deb" ]; then
    echo "no package in $package_dir: make package builds it"
    exit 77
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
export XDG_DATA_DIRS="$root/usr/share" XDG_CONFIG_HOME="$root/config" HOME="$root/home"

# The first data folder that holds NAME, as the desktop and the game look.
find_data() {
    old_ifs=$IFS
    IFS=:
    for dir in $XDG_DATA_DIRS; do
        if [ -f "$dir/$1" ]; then IFS=$old_ifs; echo "$dir/$1"; return 0; fi
    done
    IFS=$old_ifs
    echo "not found through XDG_DATA_DIRS: $1" >&2
    return 1
}

entry=$(find_data "applications/$app_id.desktop")
icon=$(sed -n 's/^Icon=//p' "$entry")
program=$(sed -n 's/^Exec=//p' "$entry")
for size in 16 32 48 64 128 256; do
    file=$(find_data "icons/hicolor/${size}x$size/apps/$icon.png")
    file "$file" | grep -q "PNG image data, $size x $size," || { echo "$file is not a $size-pixel PNG"; exit 1; }
done
find_data "icons/hicolor/scalable/apps/$icon.svg" >/dev/null
find_data "metainfo/$app_id.metainfo.xml" >/dev/null

# The game, started as the desktop entry starts it, runs until it is stopped:
# without its files it would have ended at once with a message.
PATH="$root/usr/games:$PATH"
log="$root/stderr"
status=0
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy timeout 1 "$program" 2>"$log" || status=$?
if [ "$status" -ne 124 ] || grep -q "Cannot load" "$log"; then
    echo "$program ended with status $status before its second was up:"
    cat "$log"
    exit 1
fi

printf 'click mnuNewGame\ntick 3\nkeypress 27\n' | "$root/usr/games/kelda-replay" | grep -q '^end$'
