#!/usr/bin/env bash
# `make bench`: the frame benchmarks, then a table of whole-program figures from the build in
# BUILD (default build-bench): headless start-up, frame and screenshot costs, the playthrough's
# speed-up with and without its screenshots, its memory, the installed size, the CPU the
# playthrough's draws cost headless (every frame tick drawn, as a window draws), and, when an X
# server can be started (Xvfb, xdotool, xwd), a real window's start-up, its idle CPU and
# wake-ups on the start screen and on the first wall, and the whole playthrough played in a real
# window (tools/window_play, about 150 s): the game's CPU time and private memory at its end.
#   bench/bench.sh [BUILD]    RUNS=N for the number of runs each median is taken over (5)
#                             PLAYS=N for the number of real-window playthroughs (1; 0 skips)
set -euo pipefail

build=${1:-build-bench}
runs=${RUNS:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
game="$build/thirteen-doors"
script="$here/tests/scenarios/playthrough.td"
idle_seconds=30  # long enough that the clock's one redraw a second shows above the tick size
plays=${PLAYS:-1}
scratch=$(mktemp -d)
started=()  # processes of ours to end on the way out

finish() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

row() { printf '  %-52s %s\n' "$1" "$2"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
millis_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# --- Google Benchmark: start to first frame, idle and busy frames, a screenshot -------------
"$build/benchmarks" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$scratch/frames.csv" --benchmark_out_format=csv
# The median of one benchmark from the CSV, with its unit.
bench_median() {
  awk -F, -v name="\"$1_median\"" '$1 == name { printf "%.2f %s", $3, $5 }' "$scratch/frames.csv"
}

# --- The headless playthrough, with and without its screenshots -----------------------------
grep -v '^[[:space:]]*screenshot ' "$script" >"$scratch/no_screenshots.td"
shots=$(grep -c '^[[:space:]]*screenshot ' "$script")
# Runs a script RUNS times with --timing; leaves every run's timing line in $scratch/$2.
time_script() {
  local i
  for ((i = 0; i < runs; i++)); do
    if ! "$game" --script "$1" --screenshots "$scratch/shots" --timing 2>"$scratch/errors"; then
      cat "$scratch/errors" >&2
      exit 1
    fi
    grep '^timing: ' "$scratch/errors" >>"$scratch/$2"
  done
}
time_script "$script" with.txt
time_script "$scratch/no_screenshots.td" without.txt
# Ten games in a row, play again between them: memory must stay flat.
{
  grep -m1 '^net probe' "$script"
  for ((round = 1; round <= 10; round++)); do
    grep -v '^net probe' "$script"
    if [ "$round" -lt 10 ]; then printf 'tap gameAll.plyAgain\nexpect gameAll.currentLabel start\n'; fi
  done
} >"$scratch/ten_games.td"
runs=1 time_script "$scratch/ten_games.td" ten.txt
# The median of one field of the timing lines:
#   timing: G s of game time in W s of wall time, Rx real time; memory: P MB private, M MB ...
timing() { awk -v f="$2" '{ print $f }' "$scratch/$1" | tr -d x | median; }

# --- The playthrough drawn every frame tick, headless: the draw path's CPU -----------------
for ((i = 0; i < runs; i++)); do
  /usr/bin/time -f '%U %S' -o "$scratch/replay_time" "$build/benchmarks" --replay "$script"
  awk '{ print $1 + $2 }' "$scratch/replay_time" >>"$scratch/replay_cpu"
done

# --- Installed size -----------------------------------------------------------------------
cmake --install "$build" --prefix "$scratch/install" >/dev/null
size_mb() { du -sb "$1" | awk '{ printf "%.1f MB", $1 / 1048576 }'; }

# --- A real window under Xvfb ---------------------------------------------------------------
window_note=""
have_x() {
  for tool in Xvfb xdotool xwd xdpyinfo; do
    command -v "$tool" >/dev/null || { window_note="skipped: $tool is missing (make bench installs it on Debian)"; return 1; }
  done
}
free_display() {
  local n
  for ((n = 90; n < 140; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo ":$n"; return; }
  done
  return 1
}
start_x() {
  display=$(free_display) || { window_note="skipped: no free X display number"; return 1; }
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  started+=($!)
  local i
  for ((i = 0; i < 100; i++)); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  window_note="skipped: Xvfb did not start on $display"
  return 1
}
# What the window shows now, as a checksum.
picture() { xwd -display "$display" -id "$1" -silent 2>/dev/null | md5sum | cut -c1-16; }
# Starts the game in a window and waits until its start screen holds still; sets pid, wid,
# mapped_ms (start to window mapped), settled (the still picture) and art_ms (start to the
# first capture showing it).
open_window() {
  local t0 now last="" same_since=0 seen
  t0=$(date +%s%N)
  DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" >/dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  wid=""
  while [ -z "$wid" ]; do
    kill -0 "$pid" 2>/dev/null || { window_note="the game ended before its window showed"; return 1; }
    wid=$(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) || true
    [ -n "$wid" ] || sleep 0.005
    [ "$(millis_since "$t0")" -lt 20000 ] || { window_note="no window within 20 s"; return 1; }
  done
  mapped_ms=$(millis_since "$t0")
  : >"$scratch/captures"
  while :; do
    seen=$(picture "$wid")
    now=$(millis_since "$t0")
    echo "$now $seen" >>"$scratch/captures"
    if [ "$seen" != "$last" ]; then last=$seen same_since=$now; fi
    if [ $((now - same_since)) -ge 1500 ] || [ "$now" -ge 20000 ]; then break; fi
    sleep 0.01
  done
  settled=$last
  art_ms=$(awk -v final="$last" '$2 == final { print $1; exit }' "$scratch/captures")
}
close_window() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
# CPU seconds (user + system) of the whole process so far.
cpu_ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
# Context switches (each a wake-up) so far: of every thread, and of the main thread alone.
switches_all() { cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { s += $2 } END { print s }'; }
switches_main() { awk '/ctxt_switches/ { s += $2 } END { print s }' "/proc/$pid/task/$pid/status"; }
# CPU share and wake-ups a second over idle_seconds of the running game, as three words:
# "CPU% all-threads main-thread".
idle_figures() {
  local hz c0 a0 m0
  hz=$(getconf CLK_TCK)
  c0=$(cpu_ticks) a0=$(switches_all) m0=$(switches_main)
  sleep "$idle_seconds"
  awk -v c="$(($(cpu_ticks) - c0))" -v a="$(($(switches_all) - a0))" -v m="$(($(switches_main) - m0))" \
    -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f%% %.1f %.1f", 100 * c / hz / s, a / s, m / s }'
}
# Clicks at a stage point (the stage is 800 x 480, stretched over the window).
click() {
  local size
  size=$(DISPLAY=$display xdotool getwindowgeometry "$wid" | awk '/Geometry:/ { print $2 }')
  DISPLAY=$display xdotool mousemove --window "$wid" \
    $((${1} * ${size%x*} / 800)) $((${2} * ${size#*x} / 480)) click 1
}

window_part() {
  have_x && start_x || return 0
  local i points x y
  for ((i = 0; i < 3; i++)); do
    open_window || return 0
    echo "$mapped_ms" >>"$scratch/mapped"
    echo "$art_ms" >>"$scratch/art"
    [ "$i" -eq 2 ] || close_window
  done
  read -r start_cpu start_all start_main <<<"$(idle_figures)"
  points=$("$build/benchmarks" --click-points)
  read -r x y <<<"$(awk '$1 == "playbtn" { print $2, $3 }' <<<"$points")"
  click "$x" "$y"
  sleep 0.5
  read -r x y <<<"$(awk '$1 == "skipbtn" { print $2, $3 }' <<<"$points")"
  click "$x" "$y"
  sleep 4  # the scene slides in; then only the clock ticks, once a second
  if [ "$(picture "$wid")" = "$settled" ]; then
    window_note="skipped: the clicks on play and skip did not leave the start screen"
    return 0
  fi
  read -r wall_cpu wall_all wall_main <<<"$(idle_figures)"
  close_window
  window_ok=1
}
window_ok=0
window_part

# The whole playthrough in a real window of its own Xvfb, as tools/window_play plays it; its
# last line gives the game's CPU time and private memory at the end.
: >"$scratch/play_cpu"
: >"$scratch/play_memory"
play_note=""
play_window() {
  local i line
  command -v import >/dev/null || { play_note="skipped: ImageMagick's import is missing"; return; }
  for ((i = 0; i < plays; i++)); do
    line=$(env -u DISPLAY "$here/tools/window_play/play.sh" "$build" "$script" "$scratch/play" | tail -1)
    sed -n 's/.*its CPU time: \([0-9.]*\) s.*/\1/p' <<<"$line" >>"$scratch/play_cpu"
    sed -n 's/.*private memory at the end: \([0-9.]*\) MB.*/\1/p' <<<"$line" >>"$scratch/play_memory"
  done
}
[ "$window_ok" = 1 ] && [ "$plays" -gt 0 ] && play_window

# --- The table ------------------------------------------------------------------------------
echo
echo "make bench ($(grep -m1 '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt" | cut -d= -f2) build, medians of $runs runs unless said)"
row "headless start to first frame" "$(bench_median BM_StartToFirstFrame)"
row "headless idle frame" "$(bench_median BM_IdleFrame)"
row "headless busy frame (a tween; what changed redrawn)" "$(bench_median BM_TweenFrame)"
row "screenshot of the start screen (redraw, PNG, file)" "$(bench_median BM_Screenshot)"
row "all the art rasterised once, into one buffer" "$(bench_median BM_RasteriseAllArt/1)"
for which in with without; do
  row "playthrough, $which its $shots screenshots" \
    "$(timing $which.txt 2) s of game time in $(timing $which.txt 8) s: $(timing $which.txt 13)x real time"
  row "  memory at its end" \
    "$(timing $which.txt 17) MB private (RssAnon), $(timing $which.txt 20) MB peak resident"
done
row "ten games in a row (screenshots too): memory at end" \
  "$(timing ten.txt 17) MB private (RssAnon), $(timing ten.txt 20) MB peak resident"
row "a playthrough screenshot (wall difference / $shots)" "$(awk -v a="$(timing with.txt 8)" \
  -v b="$(timing without.txt 8)" -v n="$shots" 'BEGIN { printf "%.1f ms", 1000 * (a - b) / n }')"
row "playthrough drawn every frame tick, headless: CPU" "$(median <"$scratch/replay_cpu") s"
row "installed size (cmake --install)" \
  "$(size_mb "$scratch/install") (program $(size_mb "$scratch/install/bin"), assets $(size_mb "$scratch/install/share"))"
if [ "$window_ok" = 1 ]; then
  row "window (Xvfb): start to window mapped (of 3)" "$(median <"$scratch/mapped") ms"
  row "window: start to the start screen's art (of 3)" "$(median <"$scratch/art") ms"
  row "window: start screen idle, ${idle_seconds} s: CPU" "$start_cpu"
  row "  wake-ups a second (all threads; main thread)" "$start_all; $start_main"
  row "window: first wall idle, ${idle_seconds} s: CPU" "$wall_cpu"
  row "  wake-ups a second (all threads; main thread)" "$wall_all; $wall_main"
  if [ -s "$scratch/play_cpu" ]; then
    row "window: whole playthrough, the game's CPU (of $plays)" \
      "$(sort -g "$scratch/play_cpu" | head -1) s least, $(median <"$scratch/play_cpu") s median"
    row "  private memory at its end (median)" "$(median <"$scratch/play_memory") MB (RssAnon)"
  else
    row "window: whole playthrough" "${play_note:-skipped (PLAYS=0, or it did not finish)}"
  fi
else
  row "window (Xvfb)" "${window_note:-skipped}"
fi
