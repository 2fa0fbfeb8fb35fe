#!/usr/bin/env bash
# Takes the README's pictures of the game in English and in German from the real program under
# Xvfb with the openbox window manager: the main window, the rules box (F1) and the restart
# question (Alt+N). Needs xvfb, openbox, xdotool and imagemagick.
#   docs/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
cleanup() {
  for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
wm_pid=$!

# Polls until the command prints something; prints it.
wait_for() {
  local out
  for _ in $(seq 200); do
    out=$("$@" 2>/dev/null || true)
    [ -n "$out" ] && { echo "$out"; return 0; }
    sleep 0.1
  done
  echo "timed out: $*" >&2
  return 1
}
window_named() { xdotool search --onlyvisible --pid "$game_pid" --name "^$1\$" | head -n1; }
# The screen around a window, its frame and the main window included.
shoot_around() {  # window file
  local x y w h
  eval "$(xwininfo -id "$(frame_of "$1")" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4} /Width/{print "w="$2} /Height/{print "h="$2}')"
  local mx my mw mh
  eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/{print "mx="$4} /Absolute upper-left Y/{print "my="$4} /Width/{print "mw="$2} /Height/{print "mh="$2}')"
  local left=$(( x < mx ? x : mx )) top=$(( y < my ? y : my ))
  local right=$(( x + w > mx + mw ? x + w : mx + mw )) bottom=$(( y + h > my + mh ? y + h : my + mh ))
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$2"
}
# The window manager's frame around a window: its child of the root.
frame_of() {
  local id=$1 parent
  while parent=$(xwininfo -id "$id" -tree | awk '/Parent window id:/{print $4}') && [ -n "$parent" ] &&
        [ "$(xwininfo -id "$parent" | awk '/Window id:/{print $4}')" != "$(xwininfo -root | awk '/Window id:/{print $4}')" ]; do
    id=$parent
  done
  echo "$id"
}
main_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
    [ "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')" = 474 ] && echo "$id" && return
  done
}

shoot() {  # language LANG rules-title restart-title
  local lang=$1 rules=$2 restart=$3
  rm -rf "$work/game" && mkdir -p "$work/game/runtime" && chmod 700 "$work/game/runtime"
  cp "$build/control/pegu" "$work/game/pegu"
  (cd "$work/game" && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" \
      XDG_RUNTIME_DIR="$work/game/runtime" PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM=xcb ./pegu) &
  game_pid=$!
  main=$(wait_for main_window)
  # The greeting has gone and the curtain is up.
  sleep 3
  import -window "$main" "docs/pegu-main-$4.png"
  xdotool windowfocus --sync "$main" key F1
  local box
  box=$(wait_for window_named "$rules")
  sleep 1
  shoot_around "$box" "docs/pegu-rules-$4.png"
  xdotool key Escape
  sleep 2
  xdotool windowfocus --sync "$main" key alt+n
  box=$(wait_for window_named "$restart")
  sleep 1
  shoot_around "$box" "docs/pegu-restart-$4.png"
  xdotool key Escape
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

shoot en_US.UTF-8 "Pegu - Brimel's Peg Solitaire" "New game\.\.\." en
shoot de_DE.UTF-8 "Pegu - Brimels Solo Halma" "Neustart\.\.\." de
echo "written: docs/pegu-{main,rules,restart}-{en,de}.png"
