#!/bin/bash
# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What network play costs and how quickly it answers: a host and a joiner,
# each on an X server of its own (Xvfb) with a window manager (openbox),
# both driven by xdotool, first straight over the loopback, then through the
# test relay (50 ms each way, 2 % of the writes held back 200 ms more).
#
#   scripts/measure-net.sh [BUILD [SECONDS [HOST_DISPLAY JOINER_DISPLAY]]]
#                          (build 60, free displays)
#   PATHS="direct" ...   measures one path only ("direct relay" by default)
#   SHOTS=folder ...     keeps the paused screenshots of both playfields there
#
# The host starts a game and plays a few seconds alone, so the joiner joins
# a game in progress and catches up on it; then both fly and fire for
# SECONDS. For each path it prints:
#   the time to join: from starting kelda --join to the joiner's first
#     frame of a tick the host ran after it had sent the stream so far;
#   the delay from a joiner's key-down (sent) to the host's tick that uses
#     it (the first tick the host begins after the key arrives), and from a
#     host's tick (begun) to the joiner's frame of it, median and p99;
#   the bytes a minute each way, as the joiner's socket read and wrote them
#     (TCP payload, the messages' length prefixes included, no TCP/IP
#     headers), and the joiner's socket's segments a minute from ss;
#   the host's and the joiner's share of one core over the play;
#   then, paused (F2 at the host), how many pixels of the two playfields
#     differ (compare -metric AE).
# The times come from the game's timing log (KELDA_NET_TIMING), paired by
# kelda-net-figures. Needs xvfb, openbox, xdotool, x11-utils, imagemagick,
# iproute2 and bc; any settings the games write go to folders that are
# thrown away.
set -u

missing=()
for tool_package in Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils xwininfo:x11-utils \
                    import:imagemagick compare:imagemagick ss:iproute2 bc:bc; do
    command -v "${tool_package%%:*}" >/dev/null 2>&1 || missing+=("${tool_package#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    readarray -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    echo "measure-net.sh: missing ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
fi

BUILD=${1:-build}
SECONDS_OF_PLAY=${2:-60}
HOST_DISPLAY=${3:-}
JOINER_DISPLAY=${4:-}
PATHS=${PATHS:-direct relay}
GAME=$BUILD/kelda
RELAY=$BUILD/kelda-test-relay
FIGURES=$BUILD/kelda-net-figures
for program in "$GAME" "$RELAY" "$FIGURES"; do
    [ -x "$program" ] || { echo "measure-net.sh: $program is not built (make build)" >&2; exit 1; }
done
HZ=$(getconf CLK_TCK)
WORK=$(mktemp -d)
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# An X server with openbox; sets DISPLAY_OF_SERVER to its display.
start_x() {
    local wanted=$1 name=$2 number wm
    mkfifo "$WORK/ready-$name"
    # shellcheck disable=SC2086  # no display given: no word at all
    Xvfb $wanted -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/ready-$name" >/dev/null 2>&1 &
    PIDS+=($!)
    if ! read -r number <"$WORK/ready-$name" || [ -z "$number" ]; then
        echo "measure-net.sh: the X server did not start${wanted:+ on $wanted}" >&2
        exit 1
    fi
    DISPLAY=:$number openbox >/dev/null 2>&1 &
    wm=$!
    PIDS+=("$wm")
    # Ready once the window manager has named itself on the root window.
    until DISPLAY=:$number xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$wm" 2>/dev/null || { echo "measure-net.sh: openbox did not start on :$number" >&2; exit 1; }
        sleep 0.05
    done
    DISPLAY_OF_SERVER=:$number
}

start_x "$HOST_DISPLAY" host; HOST_X=$DISPLAY_OF_SERVER
start_x "$JOINER_DISPLAY" joiner; JOINER_X=$DISPLAY_OF_SERVER

now_us() { date +%s%6N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }
# The visible window of process $2 on display $1, once it is there.
window_of() {
    local window
    for _ in $(seq 200); do
        window=$(DISPLAY=$1 xdotool search --pid "$2" --onlyvisible 2>/dev/null | head -1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
# The playfield of process $2 on display $1: the largest X window inside one
# of its windows (the playfield has one of its own), as "WIDTHxHEIGHT WINDOW".
playfield_of() {
    DISPLAY=$1 xdotool search --pid "$2" 2>/dev/null | while read -r window; do
        DISPLAY=$1 xwininfo -tree -id "$window" 2>/dev/null
    done | awk '/^ +0x/ {
        for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+[+-]/) {split($i, g, /[x+-]/); print g[1] * g[2], g[1] "x" g[2], $1}
    }' | sort -n | tail -1 | cut -d' ' -f2-
}
# The joiner's TCP socket, as ss counts it: bytes_sent bytes_received segs_out segs_in.
socket_counts() {
    ss -tinpH 2>/dev/null | awk -v pid="pid=$1," '
        index($0, pid) {found = 1; next}
        found {for (i = 1; i <= NF; i++) if ($i ~ /^(bytes_sent|bytes_received|segs_out|segs_in):/) {split($i, kv, ":"); v[kv[1]] = kv[2]}
               print v["bytes_sent"] + 0, v["bytes_received"] + 0, v["segs_out"] + 0, v["segs_in"] + 0; exit}'
}

# Keys for one player on one display until $3 (seconds since 1970): fly left
# and right, fire, answer any box at once (Return: a message at the host,
# player 2's name at the joiner), and at the host keep the players alive
# (F11) and start a new game before the fuel runs out or the next level's
# box comes (F5), so the whole time is play.
drive() {
    local display=$1 role=$2 end=$3 n=0
    while [ "$(date +%s)" -lt "$end" ]; do
        DISPLAY=$display xdotool key --delay 30 ctrl
        n=$((n + 1))
        if (( n % 3 == 0 )); then DISPLAY=$display xdotool keydown Left; sleep 0.2; DISPLAY=$display xdotool keyup Left; fi
        if (( n % 3 == 1 )); then DISPLAY=$display xdotool keydown Right; sleep 0.2; DISPLAY=$display xdotool keyup Right; fi
        DISPLAY=$display xdotool key Return
        if [ "$role" = host ]; then
            (( n % 10 == 0 )) && DISPLAY=$display xdotool key F5
            (( n % 5 == 0 )) && DISPLAY=$display xdotool key F11
        fi
        sleep 0.2
    done
}

measure() {
    local path=$1 dir=$WORK/$1
    mkdir -p "$dir/host" "$dir/joiner"
    # Each game with folders and a sound file of its own.
    local host_env=(XDG_CONFIG_HOME="$dir/host" XDG_CACHE_HOME="$dir/host/cache" HOME="$dir/host"
                    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/host/sound" KELDA_NET_TIMING="$dir/host.log")
    local joiner_env=(XDG_CONFIG_HOME="$dir/joiner" XDG_CACHE_HOME="$dir/joiner/cache" HOME="$dir/joiner"
                      SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/joiner/sound" KELDA_NET_TIMING="$dir/joiner.log")

    env "${host_env[@]}" DISPLAY="$HOST_X" QT_QPA_PLATFORM=xcb "$GAME" --host=0 >"$dir/host.out" 2>&1 &
    local host_pid=$!
    PIDS+=("$host_pid")
    local port="" code=""
    for _ in $(seq 400); do
        read -r port code < <(sed -n 's/^kelda: hosting on \([0-9]*\), join code \([A-Z0-9]*\)$/\1 \2/p' "$dir/host.out")
        [ -n "$port" ] && break
        kill -0 "$host_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$port" ] || { echo "measure-net.sh: the host did not start:" >&2; cat "$dir/host.out" >&2; exit 1; }
    local host_window
    host_window=$(window_of "$HOST_X" "$host_pid") || { echo "measure-net.sh: no host window" >&2; exit 1; }
    DISPLAY=$HOST_X xdotool windowactivate --sync "$host_window" 2>/dev/null
    DISPLAY=$HOST_X xdotool key F5 F11
    sleep 3  # the host plays alone a while: the joiner has that to catch up on

    local join_port=$port
    if [ "$path" = relay ]; then
        "$RELAY" "$port" >"$dir/relay.out" 2>&1 &
        PIDS+=($!)
        join_port=""
        for _ in $(seq 200); do
            join_port=$(sed -n 's/^relay: listening on \([0-9]*\)$/\1/p' "$dir/relay.out")
            [ -n "$join_port" ] && break
            sleep 0.05
        done
        [ -n "$join_port" ] || { echo "measure-net.sh: the relay did not start" >&2; exit 1; }
    fi

    local launched
    launched=$(now_us)
    env "${joiner_env[@]}" DISPLAY="$JOINER_X" QT_QPA_PLATFORM=xcb "$GAME" --join "127.0.0.1:$join_port" "$code" \
        >"$dir/joiner.out" 2>&1 &
    local joiner_pid=$!
    PIDS+=("$joiner_pid")
    local joiner_window
    joiner_window=$(window_of "$JOINER_X" "$joiner_pid") ||
        { echo "measure-net.sh: no joiner window:" >&2; cat "$dir/joiner.out" >&2; exit 1; }
    DISPLAY=$JOINER_X xdotool windowactivate --sync "$joiner_window" 2>/dev/null
    sleep 1  # past the catch-up

    local from c0_host c0_joiner s0 end
    from=$(now_us)
    c0_host=$(cpu_ticks "$host_pid"); c0_joiner=$(cpu_ticks "$joiner_pid")
    s0=$(socket_counts "$joiner_pid")
    end=$(( $(date +%s) + SECONDS_OF_PLAY ))
    drive "$HOST_X" host "$end" &
    local host_driver=$!
    drive "$JOINER_X" joiner "$end"
    wait "$host_driver"
    local to c1_host c1_joiner s1
    to=$(now_us)
    c1_host=$(cpu_ticks "$host_pid"); c1_joiner=$(cpu_ticks "$joiner_pid")
    s1=$(socket_counts "$joiner_pid")
    if [ -z "$c1_joiner" ] || [ -z "$c1_host" ]; then
        echo "== $path: a game ended during the play" >&2
        grep -h '^kelda: ' "$dir/host.out" "$dir/joiner.out" >&2
        kill "$host_pid" "$joiner_pid" 2>/dev/null
        return 1
    fi

    # Paused at the host: both playfields should show the same frame.
    local host_field="" joiner_field="" pixels="no"
    if kill -0 "$joiner_pid" 2>/dev/null; then
        DISPLAY=$HOST_X xdotool key Return F2
        sleep 1  # the pause reaches the joiner through the stream
        host_field=$(playfield_of "$HOST_X" "$host_pid")
        joiner_field=$(playfield_of "$JOINER_X" "$joiner_pid")
        if [ -n "$host_field" ] && [ -n "$joiner_field" ] &&
            DISPLAY=$HOST_X import -window "${host_field#* }" "$dir/host.png" &&
            DISPLAY=$JOINER_X import -window "${joiner_field#* }" "$dir/joiner.png"; then
            pixels=$(compare -metric AE "$dir/host.png" "$dir/joiner.png" "$dir/difference.png" 2>&1)
        fi
        if [ -n "${SHOTS:-}" ]; then
            mkdir -p "$SHOTS"
            for shot in host joiner difference; do cp "$dir/$shot.png" "$SHOTS/$path-$shot.png" 2>/dev/null; done
        fi
    fi

    # The host's end ends the joiner too; the logs are written a line at a time.
    DISPLAY=$HOST_X xdotool key Escape
    for pid in "$host_pid" "$joiner_pid"; do
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done

    local micros=$((to - from))
    echo "== $path ($(( micros / 1000000 )) s of play)"
    grep '^kelda: ' "$dir/joiner.out" | sed 's/^/joiner said: /'
    "$FIGURES" "$dir/host.log" "$dir/joiner.log" "$launched" "$from" "$to"
    read -r sent0 received0 segs_out0 segs_in0 <<<"$s0"
    read -r sent1 received1 segs_out1 segs_in1 <<<"$s1"
    awk -v us="$micros" -v bs="$((sent1 - sent0))" -v br="$((received1 - received0))" \
        -v so="$((segs_out1 - segs_out0))" -v si="$((segs_in1 - segs_in0))" 'BEGIN {
        m = us / 60e6
        printf "joiner socket a minute (ss): %.0f bytes received, %.0f sent; %.0f segments in, %.0f out\n", br / m, bs / m, si / m, so / m}'
    echo "CPU: host $(echo "scale=2; ($c1_host - $c0_host) * 100 * 1000000 / $HZ / $micros" | bc) %," \
         "joiner $(echo "scale=2; ($c1_joiner - $c0_joiner) * 100 * 1000000 / $HZ / $micros" | bc) % of one core"
    echo "paused playfields: host ${host_field% *}, joiner ${joiner_field% *}, $pixels pixels differ"
}

for path in $PATHS; do measure "$path"; done
