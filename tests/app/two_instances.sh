#!/usr/bin/env bash
# tests/app/two_instances.sh GAME DATA_DIR — a second copy of the game on the data folder of a
# running one says so and stops without writing, so the first one's level never goes back; once
# the first is gone (even killed), the folder is free again.
set -uo pipefail
game=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"

level() {
  sqlite3 -cmd ".timeout 2000" "$dir/prefs.sqlite" \
    "SELECT json_extract(value, '\$.level') FROM prefs WHERE key = 'kestrel_loom_player_key'" 2>/dev/null
}
fail() {
  echo "two instances: $*" >&2
  kill -KILL "$first" 2>/dev/null
  exit 1
}

"$game" --headless --fixed-dt 0.033 --level 13 --data-dir "$dir" >"$dir/first.out" 2>&1 &
first=$!
for _ in $(seq 1 200); do [ "$(level)" = 13 ] && break; sleep 0.05; done
[ "$(level)" = 13 ] || fail "the first copy never saved level 13"

"$game" --headless --fixed-dt 0.033 --level 10 --frames 60 --data-dir "$dir" >"$dir/second.out" 2>&1
code=$?
[ "$code" -ne 0 ] || fail "the second copy ran (exit 0)"
grep -q "another copy of the game" "$dir/second.out" || fail "the second copy did not say why it stopped: $(cat "$dir/second.out")"
[ "$(level)" = 13 ] || fail "the level went back to $(level)"
kill -0 "$first" 2>/dev/null || fail "the first copy stopped"

# The operating system lets go of a killed copy's claim.
kill -KILL "$first"
wait "$first" 2>/dev/null
"$game" --headless --fixed-dt 0.033 --frames 60 --data-dir "$dir" >"$dir/third.out" 2>&1 ||
  fail "a copy after the first was killed did not run: $(tail -5 "$dir/third.out")"
[ "$(level)" = 13 ] || fail "the level went back to $(level)"
echo "two instances: the second copy stopped and the level stayed 13"
