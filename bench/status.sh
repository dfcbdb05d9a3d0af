#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long `tarifwacht --status` takes to answer, as a panel runs it every few seconds, against
# a running instance with a connection up (and a log of the period read once); compared with
# `tarifwacht --version`, the same process start without the question, measured in the same run.
# Goal: the median answer within 50 ms.
#
#   bench/status.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-50}"
work="$(mktemp -d)"
instance=""
cleanup() {
    [[ -n "$instance" ]] && kill "$instance" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$work/runtime" "$work/config" "$work/data"
printf '[Options]\nStart=1\nCheck1=0\n[Abrechnung]\nKostenlimit=25,00\n' \
    >"$work/config/Tarifwacht 2000.ini"
printf '%s, 10:00:00|00:10:00|10|7,00 DM|AOL|anna\r\n' "$(date +%d.%m.%Y)" \
    >"$work/data/protokoll.dbx"
printf 'entry=T-Online\nactive=0\ndevice=ppp0\nconnected=1\n' >"$work/state"
"$build/bin/tarifwacht" --config-dir "$work/config" --data-dir "$work/data" \
    --dialup "file:$work/state" >/dev/null 2>&1 &
instance=$!
for _ in $(seq 100); do
    "$build/bin/tarifwacht" --status --config-dir "$work/config" >/dev/null 2>&1 && break
    sleep 0.1
done
"$build/bin/tarifwacht" --status --config-dir "$work/config" # as it looks

# Median wall time in milliseconds of RUNS runs of the command.
median_ms() {
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'
}
status=$(median_ms "$build/bin/tarifwacht" --status --config-dir "$work/config")
json=$(median_ms "$build/bin/tarifwacht" --status --format json --config-dir "$work/config")
version=$(median_ms "$build/bin/tarifwacht" --version)
awk -v s="$status" -v j="$json" -v v="$version" -v n="$runs" 'BEGIN {
    printf "--status, median of %d: %s ms (json %s ms); --version %s ms; ratio %.2f; goal 50 ms: %s\n",
        n, s, j, v, s / v, (s <= 50 && j <= 50) ? "met" : "missed"
}'
