#!/usr/bin/env bash
# tests/app/monkey.sh GAME DATA_DIR SECONDS — random input for SECONDS on a fresh data folder; fails on
# a crash, a sanitizer report, an error line or a run that does not finish.
set -uo pipefail
game=$1 dir=$2 seconds=$3
rm -rf "$dir" && mkdir -p "$dir"
"$game" --headless --window 360x640 --data-dir "$dir" --seed "${MONKEY_SEED:-1}" --monkey "$seconds" >"$dir/run.log" 2>&1
code=$?
reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$dir/run.log")
errors=$(grep -c '\[error\]' "$dir/run.log")
grep -E 'Monkey: done|\[error\]' "$dir/run.log" | head -20
echo "monkey: exit $code, sanitizer reports $reports, error lines $errors"
[ "$code" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$errors" -eq 0 ] && grep -q 'Monkey: done' "$dir/run.log"
