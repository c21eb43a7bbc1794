#!/usr/bin/env bash
# What the private sessions of scripts/with-desktop, with-kwin, with-sway and with-gnome share,
# sourced by each: the programs they need, what they started (stopped at exit, newest first), a
# session bus of their own, the accessibility bus with its registry running, and the command run
# in the session. A sourcing script sets session_name first.

# Fails naming the first of the programs that is missing.
session_require() {
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null || { echo "$session_name: $program is missing (run scripts/install-deps)" >&2; exit 1; }
  done
}

session_fail() {
  echo "$session_name: $*" >&2
  exit 1
}

started=()
work=$(mktemp -d)
session_cleanup() {
  # Only what this script started, newest first.
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap session_cleanup EXIT

# Runs the test command every tenth of a second until it passes, for at most seconds.
wait_for() {  # test command, seconds
  for ((tries = 0; tries < $2 * 10; tries++)); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Starts a bus daemon with the session's rules and prints its address into file.
session_start_bus() {  # file, what it is
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$1" 2>/dev/null &
  started+=($!)
  wait_for "[[ -s $1 ]]" 10 || session_fail "$2 did not start"
}

session_bus() {
  session_start_bus "$work/bus" dbus-daemon
  DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
  export DBUS_SESSION_BUS_ADDRESS
}

# The accessibility bus on the session bus, switched on or off (org.a11y.Status IsEnabled), with
# its registry running, as a desktop session has it before its applications start: the first
# call starts it. The launcher keeps what is switched on in the session's memory.
session_accessibility() {  # true or false
  GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  started+=($!)
  wait_for "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:$1 >/dev/null 2>&1" 10 ||
    session_fail "the accessibility bus did not start"
  a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
  wait_for 'dbus-send --bus="$a11y_bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.a11y.atspi.Accessible.GetChildren >/dev/null 2>&1' 10 || session_fail "the accessibility registry did not answer"
  # What a desktop session gives its Qt programs (Debian's at-spi2-core: Xsession.d's 90qt-a11y).
  export QT_ACCESSIBILITY=1
}

# Runs the command in the session and exits with its status.
session_run() {
  unset QT_QPA_PLATFORM
  local status=0
  "$@" || status=$?
  exit "$status"
}
