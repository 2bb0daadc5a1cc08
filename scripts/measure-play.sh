#!/bin/bash
# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the game costs the machine in real play: the window on an X server of
# its own (Xvfb) with a window manager (openbox), driven by xdotool, the sound
# through SDL's disk driver into a file in /dev/shm.
#
#   scripts/measure-play.sh [GAME [SECONDS [DISPLAY]]]   (build/kelda 60, a free display)
#   LAUNCHES=5 ... also times five launches from exec to the first frame
#   RUNS=3 ...     plays three times over and prints the median share of a core
#   FIRST_START=1 ... empties the cache of rendered music before every run;
#                  without it only the first run renders the music, the
#                  later ones play it from the cache
#
# It prints the process's share of one core over the play, per thread its CPU
# time and wake-ups a second, the peak resident memory, the thread count and
# the game's own tick statistics (KELDA_TICK_STATS), and those of a bare
# 60 Hz timer loop run beside it (kelda-timer-floor from the game's build
# folder, or FLOOR). Needs xvfb, openbox, xdotool, x11-utils and bc; any
# settings the game writes go to a folder that is thrown away.
set -u

# Every tool the run needs, and the Debian package that has it: all that
# are missing are named at once, before anything starts.
missing=()
for tool_package in Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils bc:bc; do
    command -v "${tool_package%%:*}" >/dev/null 2>&1 || missing+=("${tool_package#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "measure-play.sh: missing ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
fi

GAME=${1:-build/kelda}
SECONDS_OF_PLAY=${2:-60}
DISPLAY_NAME=${3:-}
FLOOR=${FLOOR:-$(dirname "$GAME")/kelda-timer-floor}
HZ=$(getconf CLK_TCK)
WORK=$(mktemp -d)
SOUND=$(mktemp -p /dev/shm kelda-sound.XXXXXX)
trap 'kill ${WM:-} ${SERVER:-} 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK" "$SOUND"' EXIT

export XDG_CONFIG_HOME=$WORK HOME=$WORK XDG_CACHE_HOME=$WORK/cache
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$SOUND KELDA_TICK_STATS=1
# The server writes its display number, ended by a line feed, once it takes
# connections (without a number given it picks a free one); a server that
# ends first closes the pipe and the read fails.
mkfifo "$WORK/ready"
# shellcheck disable=SC2086  # no display given: no word at all
Xvfb $DISPLAY_NAME -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/ready" >/dev/null 2>&1 &
SERVER=$!
if ! read -r number <"$WORK/ready" || [ -z "$number" ]; then
    echo "measure-play.sh: the X server did not start${DISPLAY_NAME:+ on $DISPLAY_NAME}" >&2
    exit 1
fi
export DISPLAY=:$number
openbox >/dev/null 2>&1 &
WM=$!
# The window manager is ready once it has named itself on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$WM" 2>/dev/null; then
        echo "measure-play.sh: openbox did not start on $DISPLAY" >&2
        exit 1
    fi
    sleep 0.05
done

now_ns() { date +%s%N; }
median() { sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
cpu_ticks() { awk '{print $14 + $15}' "$1"; }
user_system_ticks() { awk '{print $14, $15}' "$1"; }

if [ "${LAUNCHES:-0}" -gt 0 ]; then
    for _ in $(seq "$LAUNCHES"); do
        start=$(date +%s.%N)
        "$GAME" >"$WORK/launch.txt" 2>&1 &
        pid=$!
        for _ in $(seq 200); do grep -q "first frame" "$WORK/launch.txt" && break; sleep 0.02; done
        shown=$(awk '/first frame/ {print $5}' "$WORK/launch.txt")
        took=$(echo "($shown - $start) * 1000" | bc | cut -d. -f1)
        echo "exec to first frame: $took ms"
        echo "$took" >>"$WORK/launches"
        kill "$pid"; wait "$pid" 2>/dev/null
    done
    echo "exec to first frame, median of $LAUNCHES: $(median <"$WORK/launches") ms"
fi

snapshot() {
    for task in /proc/"$GAME_PID"/task/*; do
        echo "$(basename "$task") $(tr ' ' _ <"$task/comm") $(user_system_ticks "$task/stat")" \
             "$(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status")"
    done
}

# One launch and SECONDS_OF_PLAY of play, and what they cost.
play() {
    "$GAME" >"$WORK/play.txt" 2>&1 &
    GAME_PID=$!
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --pid "$GAME_PID" --onlyvisible 2>/dev/null | head -1)
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    sleep 0.5
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
    xdotool key F5
    sleep 0.3
    snapshot >"$WORK/before"
    t0=$(now_ns); c0=$(cpu_ticks /proc/"$GAME_PID"/stat)
    # A loop that only wakes 60 times a second, beside the play: where its late
    # wake-ups match the game's late ticks, they were the host's.
    if [ -x "$FLOOR" ]; then "$FLOOR" "$SECONDS_OF_PLAY" >"$WORK/floor.txt" 2>&1 & FLOOR_PID=$!; fi

    # Both players fly and fire; F11 keeps them alive and F5 starts a new game
    # before the fuel runs out, so the whole minute is play.
    end=$(( $(date +%s) + SECONDS_OF_PLAY )); n=0
    while [ "$(date +%s)" -lt "$end" ]; do
        xdotool key --delay 30 ctrl space
        n=$((n + 1))
        if (( n % 3 == 0 )); then xdotool keydown Left keydown a; sleep 0.2; xdotool keyup Left keyup a; fi
        if (( n % 3 == 1 )); then xdotool keydown Right keydown d; sleep 0.2; xdotool keyup Right keyup d; fi
        (( n % 20 == 0 )) && xdotool key F5
        (( n % 5 == 0 )) && xdotool key F11
        sleep 0.2
    done

    snapshot >"$WORK/after"
    t1=$(now_ns); c1=$(cpu_ticks /proc/"$GAME_PID"/stat)
    share=$(echo "scale=2; ($c1 - $c0) * 100 * 1000000000 / $HZ / ($t1 - $t0)" | bc)
    echo "CPU: $share % of one core over $(( (t1 - t0) / 1000000000 )) s"
    echo "$share" >>"$WORK/shares"
    join "$WORK/before" "$WORK/after" | awk -v secs="$SECONDS_OF_PLAY" -v hz="$HZ" \
        '{u = ($7 - $3) * 100 / hz / secs; s = ($8 - $4) * 100 / hz / secs
          printf "  thread %-16s %.2f %% of one core (user %.2f, system %.2f), %.0f wake-ups a second\n", $2, u + s, u, s, ($9 - $5) / secs}'
    echo "threads: $(ls /proc/"$GAME_PID"/task | wc -l)"
    grep VmHWM /proc/"$GAME_PID"/status
    xdotool key Escape
    wait "$GAME_PID"
    grep "tick stats" "$WORK/play.txt"
    if [ -n "${FLOOR_PID:-}" ]; then wait "$FLOOR_PID"; cat "$WORK/floor.txt"; fi
}

for run in $(seq "${RUNS:-1}"); do
    [ "${RUNS:-1}" -gt 1 ] && echo "== run $run"
    [ -n "${FIRST_START:-}" ] && rm -rf "$XDG_CACHE_HOME"
    play
done
if [ "${RUNS:-1}" -gt 1 ]; then
    echo "CPU, median of $RUNS runs: $(median <"$WORK/shares") % of one core"
fi
