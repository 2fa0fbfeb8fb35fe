#!/usr/bin/env bash
# Plays one level of the real game under Xvfb: two clicks solve a prepared level, the
# level box is confirmed, the game is ended with "Beenden", and the player file must hold
# the player's new level and points.
# Usage: play_level.sh PEGU_BINARY [ARTEFACT_DIR]
set -euo pipefail

pegu_binary=$1
artefacts=${2:-}
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$pegu_binary" "$work/pegu"

# Player "Tester" on level 1 with 0 points; the level: balls at (6,5) and (6,6), a hole at (6,7).
# Square index of row r, column c: (r + 1) * 15 + (c + 1).
{
  printf '\x00\x01'                    # current player 0, one player
  printf '\x06Tester'                  # name
  printf '\x01\x00'                    # level 1
  printf '\x00\x00\x00\x00'            # points 0
  printf '\x01\x71'                    # holes: (6,7) = 113
  printf '\x02\x6f\x70'                # colour 2: (6,5) = 111, (6,6) = 112
  printf '\x00\x00\x00\x00'            # colours 3..6
  printf '\x00'                        # no stored moves
  printf '\x00'                        # no high scores
} > "$work/pegu.HSC"

export PEGU_WORK=$work PEGU_ARTEFACTS=$artefacts
xvfb-run -a -s "-screen 0 1280x1024x24" bash -euo pipefail -c '
  cd "$PEGU_WORK"
  export XDG_RUNTIME_DIR=$PEGU_WORK/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  ./pegu >"$PEGU_WORK/pegu.log" 2>&1 &
  pid=$!

  shot() { [ -n "$PEGU_ARTEFACTS" ] && import -window root "$PEGU_ARTEFACTS/$1.png" 2>/dev/null || true; }

  # The main window is the 474 x 381 one.
  main=""
  for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --class pegu 2>/dev/null); do
      if xdotool getwindowgeometry "$id" | grep -q "Geometry: 474x381"; then main=$id; fi
    done
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || { echo "main window did not appear"; cat "$PEGU_WORK/pegu.log"; exit 1; }
  sleep 2.5   # the curtain goes up 700 ms after activation
  shot e2e-1-start

  # Board squares: view at (10, 10) in the client, the client below a 26-pixel title bar.
  square() { echo $((10 + 8 + ($2 - 1) * 29 + 14)) $((26 + 10 + 8 + ($1 - 1) * 29 + 14)); }
  xdotool mousemove --window "$main" $(square 6 5) click 1
  sleep 0.5
  shot e2e-1-selected
  xdotool mousemove --window "$main" $(square 6 7) click 1

  # "Tolle Leistung!.." : press its OK button.
  box=""
  for _ in $(seq 1 100); do
    box=$(xdotool search --onlyvisible --name "Tolle Leistung" 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || { echo "the solved-level box did not appear"; exit 1; }
  sleep 1
  shot e2e-2-solved
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 8 - 13)) click 1
  sleep 2.5
  shot e2e-3-next-level

  # "Beenden": the lowest button of the command column.
  xdotool mousemove --window "$main" $((361 + 6 + 47)) $((26 + 6 + 343 - 12 - 11)) click 1
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then echo "pegu did not end"; kill "$pid"; exit 1; fi
  wait "$pid"
'

# Level 2 (bytes 9..10) and 180 points (bytes 11..14) of the one player "Tester".
bytes=($(od -An -tu1 -N15 -v "$work/pegu.HSC"))
name=$(dd if="$work/pegu.HSC" bs=1 skip=3 count=6 2>/dev/null)
level=$((bytes[9] + 256 * bytes[10]))
points=$((bytes[11] + 256 * bytes[12] + 65536 * bytes[13] + 16777216 * bytes[14]))
echo "player=$name level=$level points=$points"
[ "${bytes[1]}" = 1 ] && [ "$name" = Tester ] && [ "$level" = 2 ] && [ "$points" = 180 ]
