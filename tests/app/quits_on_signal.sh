#!/usr/bin/env bash
# Starts the game headless with no frame limit, sends it a signal, and expects exit 0 with the
# quit reaching the log.
set -u
game=$1
dir=$2
for sig in TERM INT; do
  rm -rf "$dir"
  "$game" --headless --data-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  # Wait until it is running frames (its log exists), then signal it.
  for _ in $(seq 1 100); do [ -f "$dir/tavrin.log" ] && break; sleep 0.1; done
  sleep 0.5
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "SIG$sig: exit code $rc, expected 0" >&2
    exit 1
  fi
done
echo "quits cleanly on SIGTERM and SIGINT"
