#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU time the idle program spends per minute (ten watcher ticks a second, offline), with the
# file and the NetworkManager backends, against a minimal Qt Widgets program idling with an empty
# window, measured side by side in the same run. Goal: the difference stays under 0.1 % of one
# core (60 ms per minute).
#
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
seconds="${2:-30}"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
# Time a process has spent on a CPU, in microseconds (the scheduler counts it in nanoseconds; the
# tick-based user and system times in /proc/PID/stat are too coarse for this).
cpu_us() { awk '{print int($1 / 1000)}' "/proc/$1/schedstat"; }

start_program() { # name, command...
    local name=$1
    shift
    "$@" >/dev/null 2>&1 &
    pids+=($!)
    eval "pid_$name=$!"
}

prepare_config() {
    mkdir -p "$work/$1"
    printf '[Options]\nStart=1\n' >"$work/$1/Tarifwacht 2000.ini"
}

prepare_config file
start_program file "$build/bin/tarifwacht" --config-dir "$work/file" --data-dir "$work/file-data" \
    --dialup "file:$work/none.txt"
start_program minimal "$build/bench/minimal_window"

# NetworkManager on a private bus, as python3-dbusmock's template, when it is installed.
if [[ -x /usr/bin/dbus-daemon ]] && /usr/bin/python3 -c 'import dbusmock' 2>/dev/null; then
    cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:tmpdir=$work</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
CONF
    /usr/bin/dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=1 \
        >"$work/address" 2>/dev/null &
    pids+=($!)
    until [[ -s "$work/address" ]]; do sleep 0.05; done
    export DBUS_SYSTEM_BUS_ADDRESS="$(head -1 "$work/address")"
    /usr/bin/python3 -m dbusmock --system --template networkmanager >/dev/null 2>&1 &
    pids+=($!)
    sleep 1.5
    prepare_config nm
    start_program nm "$build/bin/tarifwacht" --config-dir "$work/nm" --data-dir "$work/nm-data" \
        --dialup networkmanager
fi

sleep 3 # start-up is not idling
declare -A before
names=(minimal file)
[[ -n "${pid_nm:-}" ]] && names+=(nm)
for name in "${names[@]}"; do pid_var="pid_$name"; before[$name]=$(cpu_us "${!pid_var}"); done
sleep "$seconds"
declare -A per_minute
for name in "${names[@]}"; do
    pid_var="pid_$name"
    used=$(($(cpu_us "${!pid_var}") - before[$name]))
    per_minute[$name]=$((used * 60 / seconds / 1000))
done
echo "CPU per minute when idle (over ${seconds} s): minimal Qt window ${per_minute[minimal]} ms"
for name in "${names[@]:1}"; do
    diff=$((per_minute[$name] - per_minute[minimal]))
    awk -v n="$name" -v t="${per_minute[$name]}" -v d="$diff" 'BEGIN {
        printf "tarifwacht, %s backend: %d ms, difference %d ms = %.3f %% of one core (goal < 0.1 %%)\n",
               n, t, d, d / 600 }'
done
