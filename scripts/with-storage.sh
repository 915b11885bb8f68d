#!/usr/bin/env bash
# Runs the given command with the storage stand-in serving the built content
# folder (build/release/storage: a newer catalogue and songs that are not
# bundled) on a free loopback port for the length of the run, adding
# --storage-url with its address, so the game downloads them the way it would
# from its cloud storage. Without it the game plays its bundled songs.
exec "$(dirname "$0")/with-server.sh" build/release/server/tessiro_storage_server "http://127.0.0.1:PORT" \
  --storage-url "storage stand-in" --root build/release/storage -- "$@"
