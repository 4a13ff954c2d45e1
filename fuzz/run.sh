#!/usr/bin/env bash
# Runs every fuzz harness of BUILD (default build-fuzz) for SECONDS (default 60) each, from its
# seed corpus in fuzz/corpus/<name>. What the runs learn goes to BUILD/corpus/<name>, and
# what they find to BUILD/findings/: a finding fails the run and names its input file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}
status=0
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  work="$build/corpus/$name"
  mkdir -p "$work" "$build/findings"
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  echo "fuzz: $name for ${seconds}s"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/findings/$name-" \
      "$work" "$seeds" 2> "$build/fuzz_$name.log"; then
    tail -40 "$build/fuzz_$name.log"
    echo "fuzz: $name found a fault; its input is in $build/findings/"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build/fuzz_$name.log" || true
  fi
done
exit $status
