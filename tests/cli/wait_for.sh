# Waiting for a condition in the shell tests: poll it often, give up only
# after a generous deadline, so a slow or busy machine (a sanitizer build,
# one core) passes where a quiet one does. Sourced by the tests.

# wait_for SECONDS COMMAND...: runs COMMAND every 20 ms until it succeeds
# (status 0) or SECONDS have passed (status 1).
wait_for() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.02
  done
}

# file_matches PATTERN: a file matching the glob PATTERN exists.
file_matches() {
  compgen -G "$1" >/dev/null
}

# has_ended PID: the process PID has ended.
has_ended() {
  ! kill -0 "$1" 2>/dev/null
}
