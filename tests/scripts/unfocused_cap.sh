#!/usr/bin/env bash
# A window that loses the keyboard focus to another X client draws at most 30 frames a
# second. The focus is moved with xdotool to an xmessage window on the same virtual display.
set -euo pipefail
ZEDI=${ZEDI:?the zedi program}
for tool in Xvfb xdotool xmessage; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
out=$(UNFOCUS_AFTER=3 bash "$(dirname "$0")/../../scripts/window-cpu" "$ZEDI" 10 -- --open Prefabs/PlayZeDi_UI02 2>&1)
echo "$out"
fps=$(sed -n 's/^unfocused: fps \([0-9.]*\).*/\1/p' <<<"$out")
[ -n "$fps" ] || { echo "no unfocused frame rate measured"; exit 1; }
awk -v f="$fps" 'BEGIN { exit !(f > 5 && f <= 31) }' || { echo "unfocused at $fps fps, want 30 at most"; exit 1; }
