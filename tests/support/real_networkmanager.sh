#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real NetworkManager for the end-to-end tests, without touching the machine's own network: a
# private D-Bus system bus, NetworkManager in a network namespace of its own managing one end of a
# veth pair, the peer end (10.77.0.2) in a second namespace. Two ethernet profiles: "Testleitung"
# (metered) and "Hausnetz" (not metered), both on that interface, neither connected at start.
#
#   real_networkmanager.sh run PROGRAM [ARGS...]
#       sets everything up, runs PROGRAM in NetworkManager's network namespace (where
#       /sys/class/net shows its interface) and cleans up, also when PROGRAM fails or is killed.
#       Exits 77 with a message where the machine cannot do it (no root, no `ip netns`, packages
#       missing); otherwise with PROGRAM's status.
#
# PROGRAM finds in its environment DBUS_SYSTEM_BUS_ADDRESS (the private bus), TW_REAL_NM (this
# script), TW_REAL_NM_DIR and TW_REAL_NM_INTERFACE, and calls back:
#   real_networkmanager.sh stop     stops NetworkManager (SIGTERM: it leaves the link as it is)
#   real_networkmanager.sh start    starts it and waits until it has started up
#   real_networkmanager.sh forget   while stopped: the link loses its address and NetworkManager
#                                   its note of it, so that it comes back without the connection
#
# What makes NetworkManager work here (learned by trying): it waits for udev even inside a
# namespace, unless /sys is read-only in its namespace; dns=none, rc-manager=unmanaged and
# hostname-mode=none leave /etc and the host name alone; its state paths (/run/NetworkManager,
# /var/lib/NetworkManager) are bind-mounted from the test's directory in a mount namespace of its
# own. It has started up when its Startup property is false (nmcli: STARTUP "started").
set -u

skip() {
    echo "SKIP: real NetworkManager tests: $*" >&2
    exit 77
}

wait_for() { # wait_for SECONDS COMMAND...: until COMMAND succeeds
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.05
    done
}

stop_pid() { # TERM, then KILL after five seconds
    local pid=$1 i
    kill -TERM "$pid" 2>/dev/null || return 0
    for i in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
}

load_environment() {
    [[ -n "${TW_REAL_NM_DIR:-}" && -f "$TW_REAL_NM_DIR/fixture.env" ]] ||
        { echo "real_networkmanager.sh: $1 only works under 'run'" >&2; exit 2; }
    # shellcheck source=/dev/null
    . "$TW_REAL_NM_DIR/fixture.env"
}

start_nm() { # also when it runs already: then it only waits until it has started up
    local dir=$TW_REAL_NM_DIR pid
    pid=$(cat "$dir/nm.pid" 2>/dev/null) && kill -0 "$pid" 2>/dev/null && {
        wait_started "$pid"
        return
    }
    # In a mount namespace of its own (ip netns exec makes one): read-only /sys, private state.
    ip netns exec "$NM_NS" sh -c "
        mount -o remount,bind,ro /sys && mount -t tmpfs tw-run /run &&
        mkdir /run/NetworkManager && mount --bind '$dir/nm/run' /run/NetworkManager &&
        mount --bind '$dir/nm/lib' /var/lib/NetworkManager &&
        exec NetworkManager --debug --config='$dir/nm/NetworkManager.conf' \
            --config-dir='$dir/nm/conf.d' --system-config-dir='$dir/nm/sys.d' \
            --intern-config='$dir/nm/state/intern.conf' \
            --state-file='$dir/nm/state/NetworkManager.state' \
            --pid-file=/run/NetworkManager/nm.pid" \
        </dev/null >>"$dir/log/nm.log" 2>&1 &
    echo $! >"$dir/nm.pid"
    wait_started $!
}

wait_started() { # wait_started PID: until NetworkManager's Startup property is false
    local pid=$1 end=$((SECONDS + 20))
    until [[ "$(nmcli -t -f STARTUP general 2>/dev/null)" == started ]]; do
        if ! kill -0 $pid 2>/dev/null || ((SECONDS >= end)); then
            echo "NetworkManager did not start up; its log:" >&2
            tail -20 "$TW_REAL_NM_DIR/log/nm.log" >&2
            return 1
        fi
        sleep 0.05
    done
}

stop_nm() {
    local pid
    pid=$(cat "$TW_REAL_NM_DIR/nm.pid" 2>/dev/null) || return 0
    [[ -n "$pid" ]] && stop_pid "$pid"
    rm -f "$TW_REAL_NM_DIR/nm.pid"
    # Its D-Bus name goes a moment after the process.
    wait_for 5 sh -c "! nmcli general"
}

write_profile() { # write_profile NAME METERED
    install -m 600 /dev/stdin "$TW_REAL_NM_DIR/nm/conn/$1.nmconnection" <<CONF
[connection]
id=$1
uuid=$(cat /proc/sys/kernel/random/uuid)
type=ethernet
interface-name=$NM_IF
autoconnect=false
$2
[ethernet]
[ipv4]
method=manual
address1=10.77.0.1/24
[ipv6]
method=disabled
CONF
}

setup() {
    local dir=$TW_REAL_NM_DIR
    mkdir -m 700 -p "$dir"/{bus,nm/conf.d,nm/sys.d,nm/conn,nm/state,nm/run,nm/lib,log}
    cat >"$dir/bus/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <auth>EXTERNAL</auth>
  <listen>unix:path=$dir/bus/socket</listen>
  <policy context="default">
    <allow user="*"/> <deny own="*"/> <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/> <allow receive_type="method_return"/>
    <allow receive_type="error"/> <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus"
           send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus"
           send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <includedir>/usr/share/dbus-1/system.d</includedir>
</busconfig>
CONF
    dbus-daemon --config-file="$dir/bus/system.conf" --nofork --nopidfile \
        </dev/null >/dev/null 2>"$dir/log/bus.log" &
    echo $! >"$dir/bus.pid"
    wait_for 10 test -S "$dir/bus/socket" || { echo "the private bus did not start" >&2; return 1; }

    ip netns add "$NM_NS" && ip netns add "$PEER_NS" || return 1
    # No IPv6 chatter (router solicitations, DAD) on the link: its counters are the traffic's.
    local ns
    for ns in "$NM_NS" "$PEER_NS"; do
        ip netns exec "$ns" sysctl -qw net.ipv6.conf.all.disable_ipv6=1 \
            net.ipv6.conf.default.disable_ipv6=1 || return 1
        ip -n "$ns" link set lo up || return 1
    done
    ip link add "$NM_IF" netns "$NM_NS" type veth peer name "$PEER_IF" netns "$PEER_NS" || return 1
    ip -n "$PEER_NS" addr add 10.77.0.2/24 dev "$PEER_IF" &&
        ip -n "$PEER_NS" link set "$PEER_IF" up || return 1

    cat >"$dir/nm/NetworkManager.conf" <<CONF
[main]
plugins=keyfile
no-auto-default=*
dns=none
rc-manager=unmanaged
hostname-mode=none
auth-polkit=false
[keyfile]
path=$dir/nm/conn
unmanaged-devices=*,except:interface-name:$NM_IF
[connectivity]
enabled=false
CONF
    write_profile Testleitung metered=1
    write_profile Hausnetz ""
    start_nm
}

clean_stale() { # what earlier runs left when they were killed outright (a test timeout)
    local ns dir pid
    for ns in $(ip netns list | cut -d' ' -f1); do
        [[ "$ns" =~ ^tw-(nm|peer)-([0-9]+)$ ]] || continue
        kill -0 "${BASH_REMATCH[2]}" 2>/dev/null && continue # that run still goes on
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            stop_pid "$pid"
        done
        ip netns del "$ns" 2>/dev/null
    done
    for dir in "${TMPDIR:-/tmp}"/tw-real-nm-*; do
        [[ -d "$dir" && "$dir" =~ /tw-real-nm-([0-9]+)\.[^/]+$ ]] || continue
        kill -0 "${BASH_REMATCH[1]}" 2>/dev/null || rm -rf "$dir"
    done
}

cleanup() {
    local dir=$TW_REAL_NM_DIR ns pid
    stop_nm
    # Whatever else runs in the namespaces was started by the test (ping): it goes with them.
    for ns in "$NM_NS" "$PEER_NS"; do
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            stop_pid "$pid"
        done
        ip netns del "$ns" 2>/dev/null
    done
    pid=$(cat "$dir/bus.pid" 2>/dev/null) && stop_pid "$pid"
    # The mounts were NetworkManager's own and went with it; nothing is left mounted in the directory.
    rm -rf "$dir"
}

run() {
    ((EUID == 0)) || skip "they need root (network namespaces, mounts)"
    local tool
    for tool in ip NetworkManager nmcli dbus-daemon ping; do
        command -v "$tool" >/dev/null ||
            skip "$tool is missing (Debian: network-manager, iputils-ping, dbus, iproute2)"
    done
    local probe="tw-probe-$$"
    ip netns add "$probe" 2>/dev/null || skip "'ip netns add' does not work here"
    ip netns del "$probe"

    clean_stale
    TW_REAL_NM_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tw-real-nm-$$.XXXXXX") || exit 1
    # Names of this run only, so that runs side by side do not meet (interface names: 15 bytes).
    NM_NS="tw-nm-$$" PEER_NS="tw-peer-$$" NM_IF="twnm$$" PEER_IF="twnm$$p"
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$TW_REAL_NM_DIR/bus/socket"
    printf 'NM_NS=%q PEER_NS=%q NM_IF=%q PEER_IF=%q\n' "$NM_NS" "$PEER_NS" "$NM_IF" "$PEER_IF" \
        >"$TW_REAL_NM_DIR/fixture.env"
    export TW_REAL_NM_DIR DBUS_SYSTEM_BUS_ADDRESS
    local program=
    trap cleanup EXIT
    trap '[[ -n "$program" ]] && kill -TERM "$program" 2>/dev/null; exit 1' INT TERM HUP
    setup || { echo "setting up the real NetworkManager failed" >&2; exit 1; }

    # In the background, so that a signal to this script is handled at once, not after PROGRAM.
    ip netns exec "$NM_NS" env DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SYSTEM_BUS_ADDRESS" \
        TW_REAL_NM="$(realpath "$0")" TW_REAL_NM_DIR="$TW_REAL_NM_DIR" \
        TW_REAL_NM_INTERFACE="$NM_IF" "$@" &
    program=$!
    wait "$program"
    local status=$?
    ((status == 0)) || { echo "NetworkManager's log, last lines:" >&2; tail -30 "$TW_REAL_NM_DIR/log/nm.log" >&2; }
    return $status
}

command=${1:-}
shift || true
case "$command" in
run) run "$@"; exit $? ;;
start) load_environment start; start_nm ;;
stop) load_environment stop; stop_nm ;;
forget)
    load_environment forget
    rm -f "$TW_REAL_NM_DIR"/nm/run/devices/*
    ip -n "$NM_NS" addr flush dev "$NM_IF"
    ;;
*)
    echo "usage: real_networkmanager.sh run PROGRAM [ARGS...] | start | stop | forget" >&2
    exit 2
    ;;
esac
