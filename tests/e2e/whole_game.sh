#!/usr/bin/env bash
# The real game under Xvfb, played with xdotool as a person would:
#  1. first start: the bird greets, then the main window shows the player's stored level;
#  2. one move, then "Tipp": the solution plays and the board returns to the player's position;
#  3. the rest of the stored solution is clicked and the level is solved;
#  4. "Beenden" writes level 2 and the points; a second start shows the same player and level.
# Screenshots of every step are kept in ARTEFACT_DIR.
# Usage: whole_game.sh PEGU_BINARY E2E_FIXTURE ARTEFACT_DIR
set -euo pipefail

pegu_binary=$1 fixture=$2 artefacts=$3
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
mkdir -p "$artefacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$pegu_binary" "$work/pegu"

# Player "Tester", level 1, 0 points, a 9-ball level of a fixed seed; its solution, a move a line.
"$fixture" write "$work/pegu.HSC" Tester 1 0 9 20261213 > "$work/solution.txt"
[ "$(wc -l < "$work/solution.txt")" = 8 ]

export PEGU_WORK=$work PEGU_ARTEFACTS=$artefacts PEGU_FIXTURE=$fixture
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -euo pipefail -c '
  cd "$PEGU_WORK"
  export XDG_RUNTIME_DIR=$PEGU_WORK/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"

  # xvfb-run may hand over before the server takes connections when the machine is busy.
  # -noreset above: a server that resets whenever its last client leaves refuses the clients
  # that connect meanwhile, and every xdotool call is such a client.
  for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

  shot() { import -window root "$PEGU_ARTEFACTS/$1.png"; }
  fail() { echo "FAIL: $*"; cat "$PEGU_WORK/pegu.log" 2>/dev/null; exit 1; }

  # The main window is the one of 474 x 381 pixels; the bird and the dialogs are smaller.
  find_main() {
    for id in $(xdotool search --onlyvisible --class pegu 2>/dev/null); do
      xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: 474x381" && { echo "$id"; return 0; }
    done
    return 0
  }
  # The greeting bird: a window of 55 x 85 pixels.
  find_bird() {
    for id in $(xdotool search --onlyvisible --class pegu 2>/dev/null); do
      xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: 55x85" && { echo "$id"; return 0; }
    done
    return 0
  }
  start_game() {
    ./pegu >>"$PEGU_WORK/pegu.log" 2>&1 &
    pid=$!
    main="" bird_seen=""
    for i in $(seq 1 600); do
      if [ -z "$bird_seen" ] && [ -n "$(find_bird)" ]; then
        bird_seen=yes
        sleep 0.1
        shot "$1-greeting"
      fi
      main=$(find_main)
      [ -n "$main" ] && break
      kill -0 "$pid" 2>/dev/null || fail "pegu ended during start-up"
      sleep 0.05
    done
    [ -n "$main" ] || fail "the main window did not appear"
    [ -n "$bird_seen" ] || fail "no greeting bird before the main window"
    [ -z "$(find_bird)" ] || fail "the bird is still there with the main window"
    sleep 3   # the curtain rises 700 ms after the window is activated
    main=$(find_main)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    wx=$X wy=$Y
  }
  # The board: view at (10, 10) in the client area, below the 26-pixel title bar.
  square() { echo $((10 + 8 + ($2 - 1) * 29 + 14)) $((26 + 10 + 8 + ($1 - 1) * 29 + 14)); }
  click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.35; }
  board_shot() { import -window root -crop "335x335+$((wx + 10))+$((wy + 36))" +repage "$PEGU_WORK/$1.png"; }
  same_picture() { [ "$(compare -metric AE "$PEGU_WORK/$1.png" "$PEGU_WORK/$2.png" null: 2>&1)" = 0 ]; }
  # Buttons of the command column: x in the middle, y from their top in the column.
  button() { click $((361 + 6 + 47)) $((26 + 6 + $1 + 11)); }
  press_ok_of() {
    local box=""
    for _ in $(seq 1 100); do
      box=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
      [ -n "$box" ] && break
      sleep 0.1
    done
    [ -n "$box" ] || fail "no window \"$1\""
    shot "$2"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 8 - 13)) click 1
    sleep 2.5
  }

  # 1. First start.
  start_game 1
  shot 1-start

  # 2. One move of the solution, then the hint.
  read -r fr fc tr tc < <(head -n1 solution.txt)
  click $(square "$fr" "$fc")
  click $(square "$tr" "$tc")
  sleep 0.5
  board_shot before-hint
  button 261            # "Tipp"
  sleep 1.5
  shot 2-hint-playing
  sleep 8
  board_shot after-hint
  shot 2-after-hint
  import -window root -crop "474x381+$wx+$wy" +repage "$PEGU_ARTEFACTS/game.png"
  same_picture before-hint after-hint || fail "the hint did not return to the player position"

  # 3. The rest of the solution.
  tail -n +2 solution.txt | while read -r fr fc tr tc; do
    click $(square "$fr" "$fc")
    click $(square "$tr" "$tc")
  done
  press_ok_of "Tolle Leistung" 3-solved
  shot 3-next-level
  board_shot level2
  read -r name level points balls scores < <("$PEGU_FIXTURE" read pegu.HSC)
  [ "$name $level $points $scores" = "Tester 2 159 1" ] || fail "after the level: $name $level $points $scores"

  # 4. End with "Beenden", start again: same player, level and points; the level from its start.
  button 309            # "Beenden"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "pegu did not end"
  wait "$pid" || fail "pegu ended with an error"
  read -r name level points balls scores < <("$PEGU_FIXTURE" read pegu.HSC)
  [ "$name $level $points" = "Tester 2 159" ] || fail "after closing: $name $level $points"

  start_game 4
  shot 4-second-start
  board_shot level2-again
  same_picture level2 level2-again || fail "the second start does not show the stored level"
  click $((474 - 26 + 11)) 13   # the title bar'"'"'s close button
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "pegu did not end on close"; }
  read -r name level points balls scores < <("$PEGU_FIXTURE" read pegu.HSC)
  [ "$name $level $points" = "Tester 2 159" ] || fail "after the second run: $name $level $points"
  echo "ok: $name level $level, $points points"
'
