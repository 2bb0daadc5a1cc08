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
export XDG_DATA_DIRS="$root/usr/share" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache" HOME="$root/home"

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

# The game, started as the desktop entry starts it, shows its first frame and
# runs on: without its files it would have ended at once with a message,
# before any frame. It is waited for by what it prints, not for a fixed time.
PATH="$root/usr/games:$PATH"
log="$root/stderr"
(
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy KELDA_TICK_STATS=1 "$program" 2>"$log" &
    echo $! >"$root/pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$root/ended"
) 2>/dev/null &
until [ -s "$root/pid" ]; do sleep 0.05; done
polls=0
until grep -q "first frame" "$log" 2>/dev/null || [ -s "$root/ended" ]; do
    polls=$((polls + 1))
    [ "$polls" -le 1200 ] || break  # a minute
    sleep 0.05
done
running=1
[ ! -s "$root/ended" ] || running=0
kill "$(cat "$root/pid")" 2>/dev/null || true
wait
if [ "$running" -eq 0 ] || ! grep -q "first frame" "$log" || grep -q "Cannot load" "$log"; then
    if [ "$running" -eq 0 ]; then
        echo "$program ended with status $(cat "$root/ended") before it was stopped:"
    else
        echo "$program showed no frame:"
    fi
    cat "$log"
    exit 1
fi

printf 'click mnuNewGame\ntick 3\nkeypress 27\n' | "$root/usr/games/kelda-replay" | grep -q '^end$'
