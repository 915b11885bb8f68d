#!/usr/bin/env bash
# Runs a command with a local stand-in server on a free loopback port for the
# length of the run, adding the server's address to the command:
#   with-server.sh SERVER URL FLAG NAME [server args...] -- command...
# The server is started with --port-file and its other arguments; the command
# gets FLAG and URL with PORT replaced by the server's port. When the server cannot start, the command runs
# without it.
set -u
server=$1 template=$2 flag=$3 name=$4
shift 4
args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
[ $# -gt 0 ] && shift
dir=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

if [ -x "$server" ]; then
  "$server" --port-file "$dir/port" "${args[@]}" >"$dir/log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    [ -s "$dir/port" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
fi
if [ -s "$dir/port" ]; then
  url="${template//PORT/$(cat "$dir/port")}"
  echo "$name at $url"
  "$@" "$flag" "$url"
else
  echo "the $name did not start; running without it"
  "$@"
fi
