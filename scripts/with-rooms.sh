#!/usr/bin/env bash
# Runs the given command with the room service on a free loopback port for
# the length of the run, adding --rooms-url with its address, so battles
# (--battle MODE) have a server to meet in. Without it battles end in
# "Matching Failed".
exec "$(dirname "$0")/with-server.sh" build/release/server/tessiro_rooms "ws://127.0.0.1:PORT" --rooms-url \
  "room service" -- "$@"
