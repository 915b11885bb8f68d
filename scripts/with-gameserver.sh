#!/usr/bin/env bash
# Runs the given command with the game-server stand-in on a free loopback
# port for the length of the run, adding --gameserver-url with its address.
# The stand-in reads its keys from the game's own backend settings and keeps
# its accounts in build/gameserver.db. When it cannot start, the command runs
# without it: the game plays on without a backend.
set -u
server=build/release/server/tessiro_gameserver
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
  "$server" --port-file "$dir/port" --settings assets/Settings/Backend.json --db build/gameserver.db \
    >"$dir/log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    [ -s "$dir/port" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
fi
if [ -s "$dir/port" ]; then
  url="http://127.0.0.1:$(cat "$dir/port")/"
  echo "game server stand-in at $url"
  "$@" --gameserver-url "$url"
else
  echo "the game server stand-in did not start; playing without a backend"
  "$@"
fi
