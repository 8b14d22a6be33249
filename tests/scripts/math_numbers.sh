#!/usr/bin/env bash
# zedi-math reads its seed strictly: each of these is exit 2 with one line saying what it
# takes, never a seed silently saturated or wrapped to 2^64 - 1. Needs ZEDI_MATH.
set -u
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failed=0
for seed in 18446744073709551616 99999999999999999999999 -1 1.0 1e3 0x10 ""; do
  "$ZEDI_MATH" --seed "$seed" --spins 1 --threads 1 >/dev/null 2>"$err"
  rc=$?
  if [[ $rc -ne 2 ]] || ! grep -q -- "--seed: takes a whole number from 0 to 18446744073709551615" "$err"; then
    echo "--seed '$seed': exit $rc: $(head -c 300 "$err")"
    failed=1
  fi
done
# The largest seed runs (one spin disagrees with the exact figures: exit 1, not 2).
"$ZEDI_MATH" --seed 18446744073709551615 --spins 1 --threads 1 >/dev/null 2>"$err"
rc=$?
if [[ $rc -eq 2 ]] || grep -q -- "--seed" "$err"; then
  echo "the largest seed was refused: exit $rc: $(head -c 300 "$err")"
  failed=1
fi
exit $failed
