#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from process start until the main window is on the screen, against a minimal Qt Widgets
# program that shows an empty window, in the same run under the same Xvfb; and the resident
# memory of both once idle. Needs Xvfb and xdotool.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-9}"
work="$(mktemp -d)"
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb picks a free display number itself and writes it to the file once it listens: a number
# of our own choosing could be taken by another Xvfb meanwhile.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
until xdotool getdisplaygeometry >/dev/null 2>&1; do sleep 0.05; done

mkdir -p "$work/config"
printf '[Options]\nStart=1\n' >"$work/config/Tarifwacht 2000.ini"
tarifwacht=("$build/bin/tarifwacht" --config-dir "$work/config" --data-dir "$work/data"
            --dialup "file:$work/none.txt")
minimal=("$build/bench/minimal_window")
labelled=("$build/bench/minimal_window" --label)

# Prints "<milliseconds until the window is mapped> <resident kB after 2 s idle> <CPU
# milliseconds of all its threads until the window is mapped>". On a busy machine the wall time
# swings with the load; the CPU time much less.
measure() {
    local title=$1
    shift
    local start end pid rss cpu=0 task status
    start=$(date +%s%N)
    "$@" >/dev/null 2>"$work/stderr" &
    pid=$!
    until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && status=0 || status=$?
            echo "startup.sh: $1 ended with status $status before its window showed:" >&2
            grep -v XDG_RUNTIME_DIR "$work/stderr" | head -n 3 >&2
            return 1
        fi
    done
    end=$(date +%s%N)
    for task in /proc/"$pid"/task/*/schedstat; do
        cpu=$((cpu + $(cut -d' ' -f1 "$task" 2>/dev/null || echo 0)))
    done
    sleep 2
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    sleep 0.3 # Xvfb frees the window's resources before the next program connects
    echo "$(((end - start) / 1000000)) $rss $((cpu / 1000000))"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

: >"$work/t" && : >"$work/m" && : >"$work/l"
# The polling above opens many X connections; on a busy machine Xvfb now and then refuses one,
# also the program's own, which then ends at once. Such a run is tried again, up to twice.
measure_again() {
    local tries
    for tries in 1 2 3; do
        measure "$@" && return 0
    done
    exit 1
}
for _ in $(seq "$runs"); do
    measure_again "Tarifwacht 2000" "${tarifwacht[@]}" >>"$work/t"
    measure_again "Leeres Fenster" "${minimal[@]}" >>"$work/m"
    measure_again "Leeres Fenster" "${labelled[@]}" >>"$work/l"
done
t_ms=$(cut -d' ' -f1 "$work/t" | median)
m_ms=$(cut -d' ' -f1 "$work/m" | median)
t_kb=$(cut -d' ' -f2 "$work/t" | median)
m_kb=$(cut -d' ' -f2 "$work/m" | median)
t_cpu=$(cut -d' ' -f3 "$work/t" | median)
m_cpu=$(cut -d' ' -f3 "$work/m" | median)
echo "start-up to window shown (median of $runs): tarifwacht $t_ms ms, minimal Qt window $m_ms ms"
awk -v t="$t_ms" -v m="$m_ms" 'BEGIN {printf "ratio: %.2f (goal: at most 1.5)\n", t / m}'
echo "CPU time until shown (median): tarifwacht $t_cpu ms, minimal Qt window $m_cpu ms"
awk -v t="$t_cpu" -v m="$m_cpu" 'BEGIN {printf "ratio: %.2f (the same goal, less swayed by a busy machine)\n", t / m}'
echo "resident memory when idle: tarifwacht $((t_kb / 1024)) MiB, minimal Qt window $((m_kb / 1024)) MiB"
awk -v t="$t_kb" -v m="$m_kb" 'BEGIN {printf "ratio: %.2f (goal: at most 1.3)\n", t / m}'
l_ms=$(cut -d' ' -f1 "$work/l" | median)
l_cpu=$(cut -d' ' -f3 "$work/l" | median)
l_kb=$(cut -d' ' -f2 "$work/l" | median)
echo "for comparison, the minimal window with one label: $l_ms ms, CPU $l_cpu ms, $((l_kb / 1024)) MiB when idle"
awk -v t="$l_cpu" -v m="$m_cpu" -v tk="$l_kb" -v mk="$m_kb" 'BEGIN {printf "  (its CPU ratio to the bare window: %.2f, memory ratio: %.2f)\n", t / m, tk / mk}'
