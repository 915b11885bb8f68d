#!/usr/bin/env bash
# Runs the given command with the game-server stand-in on a free loopback
# port for the length of the run, adding --gameserver-url with its address.
# The stand-in reads its keys from the game's own backend settings and keeps
# its accounts in build/gameserver.db. When it cannot start, the command runs
# without it: the game plays on without a backend.
exec "$(dirname "$0")/with-server.sh" build/release/server/tessiro_gameserver "http://127.0.0.1:PORT/" --gameserver-url \
  "game server stand-in" --settings assets/Settings/Backend.json --db build/gameserver.db -- "$@"
