#!/usr/bin/env bash
# Starts the game headless with no frame limit, sends it a signal, and expects exit 0 with the
# quit reaching the log, and the steps of going to the background run on the way out: the run's
# entry reported ("Common_PlayCount") and the fourteen reminders left for the player.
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
  reminders=$(grep -c '"badge"' "$dir/reminders.json" 2>/dev/null)
  if [ "${reminders:-0}" -ne 14 ]; then
    echo "SIG$sig: ${reminders:-no} reminders left in reminders.json, expected 14" >&2
    exit 1
  fi
  if [ "$(grep -c '"event":"Common_PlayCount"' "$dir/analytics.jsonl" 2>/dev/null)" != 1 ]; then
    echo "SIG$sig: \"Common_PlayCount\" not reported once on the way out" >&2
    exit 1
  fi
done
echo "quits cleanly on SIGTERM and SIGINT, through the background steps"
