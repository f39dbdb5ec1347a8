#!/usr/bin/env bash
# libFuzzer runs of the code that reads input from outside the client (tests/fuzz).
#   scripts/fuzz.sh [SECONDS]              build into build-fuzz, run every target SECONDS
#                                          (default 300) each, print each run's executions
#   scripts/fuzz.sh build DIR              only configure and build the targets into DIR
#   scripts/fuzz.sh run DIR TARGET SECONDS one bounded run of one target (the test suite)
# Each target starts from its seeds (tests/fuzz/seeds/<name>) and keeps what it finds
# in DIR/corpus/<name>; a crash leaves its input in DIR/crashes/<name>/ and fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
targets=(package reply bridge)

# The client's own build with LC_FUZZ (clang, instrumented libraries), only the targets
# and the libraries they link.
build() {
  local dir=$1
  cmake -S "$here" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DLC_FUZZ=ON -DLC_TESTS=OFF >/dev/null
  cmake --build "$dir" -j2 --target "${targets[@]/%/_fuzzer}"
}

run() {
  local dir=$1 name=$2 seconds=$3
  mkdir -p "$dir/corpus/$name" "$dir/crashes/$name"
  local log="$dir/$name.log" status=0
  # -close_fd_mask=2 hides the loader's own lines on standard error; reports still show.
  "$dir/tests/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -close_fd_mask=2 \
    -print_final_stats=1 -artifact_prefix="$dir/crashes/$name/" \
    "$dir/corpus/$name" "$here/tests/fuzz/seeds/$name" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log"
  else
    grep -E '^(INFO: Seed|#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$log" || true
  fi
  return "$status"
}

case "${1:-}" in
  build) build "$2" ;;
  run) run "$2" "$3" "$4" ;;
  *)
    seconds=${1:-300}
    build "$here/build-fuzz"
    for name in "${targets[@]}"; do
      echo "== $name: $seconds s"
      run "$here/build-fuzz" "$name" "$seconds"
    done
    ;;
esac
