#!/usr/bin/env bash
# Plays a scenario script in a real window with the mouse and the keyboard, as a player would:
# window_play writes down the script's input with its game times, the game starts in a window,
# and xdotool moves the pointer, clicks and types at the same times after the first click.
# The script's screenshots are taken of the real window into OUT_DIR.
#
#   tools/window_play/play.sh BUILD_DIR SCRIPT OUT_DIR
#
# Needs xdotool and ImageMagick's import; without a DISPLAY it starts Xvfb on :77. The game's
# log (--verbose) is written to OUT_DIR/game.log; the last picture is OUT_DIR/end.png.
set -euo pipefail

build=${1:?usage: play.sh BUILD_DIR SCRIPT OUT_DIR}
script=${2:?usage: play.sh BUILD_DIR SCRIPT OUT_DIR}
out=${3:?usage: play.sh BUILD_DIR SCRIPT OUT_DIR}
mkdir -p "$out"
plan="$out/plan.txt"
"$build/tools/window_play/window_play" --script "$script" --out "$plan"

xvfb_pid=
if [[ -z "${DISPLAY:-}" ]]; then
  # A display of its own: Xvfb picks a free number and writes it down.
  Xvfb -displayfd 3 -screen 0 1024x640x24 3>"$out/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -s "$out/display" ]] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$out/display")
fi
game_pid=
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ${TD_GAME_PREFIX:-} "$build/thirteen-doors" --verbose 2>"$out/game.log" &
game_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Thirteen Doors$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
xdotool windowfocus --sync "$window"  # the keyboard's input goes to the game
sleep 1  # the start screen settles, as a player would look at it first
# The stage is 800 x 480, fitted into the window with its proportions kept.
read -r scale left top < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  s = (w / 800 < h / 480) ? w / 800 : h / 480
  printf "%f %f %f\n", s, (w - 800 * s) / 2, (h - 480 * s) / 2 }')

now_ms() { echo $(($(date +%s%N) / 1000000)); }
sleep_ms() { (($1 > 0)) && sleep "$(awk -v m="$1" 'BEGIN { printf "%.3f", m / 1000 }')" || true; }

last_click=0
perform() {
  local what=$1 a=$2 b=$3
  case "$what" in
    down | move | up)
      read -r sx sy < <(awk -v x="$a" -v y="$b" -v s="$scale" -v l="$left" -v t="$top" \
        -v ox="$X" -v oy="$Y" 'BEGIN { printf "%d %d\n", ox + l + x * s, oy + t + y * s }')
      xdotool mousemove "$sx" "$sy"
      if [[ "$what" == down ]]; then xdotool mousedown 1; fi
      if [[ "$what" == up ]]; then
        xdotool mouseup 1
        last_click=$(now_ms)
      fi
      ;;
    key) xdotool key "$a" ;;
    keydown | keyup) xdotool "$what" "$a" ;;
    text)
      # A player types a moment after the click that showed the lock, never in the same
      # instant: keys pressed within a few milliseconds of a click may not reach the window
      # as text under X.
      sleep_ms $((last_click + 300 - $(now_ms)))
      xdotool type --delay 30 -- "$a"
      ;;
    shot) import -window root "$out/$a" ;;
  esac
}

first=
start=$(now_ms)
began=$start
late=0
while read -r at what a b; do
  [[ "$at" == \#* || -z "$at" ]] && continue
  [[ -z "$first" ]] && first=$at
  due=$((start + at - first))
  sleep_ms $((due - $(now_ms)))
  perform "$what" "$a" "$b"
  # A step that took longer than the script allowed (typing does) moves the rest of the plan
  # on by as much: the player is slower than the script, never faster.
  behind=$(($(now_ms) - due))
  if ((behind > late)); then late=$behind; fi
  if ((behind > 0)); then start=$((start + behind)); fi
done <"$plan"
sleep 2
import -window root "$out/end.png"
memory=$(awk '/^RssAnon/ { printf "%.1f MB", $2 / 1024 }' "/proc/$game_pid/status" 2>/dev/null || true)
# User and system time of the game so far (fields 14 and 15 of its stat, in clock ticks).
cpu=$(sed 's/.*) //' "/proc/$game_pid/stat" 2>/dev/null |
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f s", ($12 + $13) / hz }' || true)
echo "play.sh: played $(grep -vc '^#' "$plan") inputs in $((($(now_ms) - began) / 1000)) s;" \
  "the slowest step ran ${late} ms over; the game's private memory at the end: ${memory:-unknown};" \
  "its CPU time: ${cpu:-unknown}; pictures in $out"
