#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for SECONDS (default 60),
# starting from its seed corpus in tests/fuzz/<folder>/corpus when there is one.
# Exits non-zero on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DGAME_FUZZ=ON -DGAME_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$dir" --target fuzz_all --parallel "$(nproc)"
status=0
while read -r target; do
  [ -n "$target" ] || continue
  corpus=$(mktemp -d)
  seeds=$(find tests/fuzz -type d -path "*/corpus/$target" 2>/dev/null | head -n 1)
  echo "fuzz: $target for ${seconds}s"
  if ! "$dir/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" ${seeds:+"$seeds"} \
      > "$dir/$target.log" 2>&1; then
    tail -n 40 "$dir/$target.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$dir/$target.log" || true
  fi
  rm -rf "$corpus"
done < "$dir/fuzz-targets.txt"
exit $status
