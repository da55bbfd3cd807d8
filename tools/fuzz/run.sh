#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while, each from its corpus and the shipped
# files it reads. A finding stops the run with status 1; the input that found it is kept in
# build/fuzz-findings/ to be added to the target's corpus (tests/fuzz/corpus/<Kind>/) once fixed.
#
#   tools/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
#
# CI runs it with 10 s per target. For a long run: tools/fuzz/run.sh 3600 fuzz_Level.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-15}
shift || true
build=build/fuzz/fuzz
findings=build/fuzz-findings
[ -d "$build" ] || { echo "no fuzz build: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 2; }
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for seeds in "$build"/*.seeds; do targets+=("$(basename "$seeds" .seeds)"); done
fi
mkdir -p "$findings"
work=$(mktemp -d "${TMPDIR:-/tmp}/wingstorm-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for target in "${targets[@]}"; do
    # libFuzzer takes folders: the corpus and the seed files are copied into one it may grow.
    corpus="$work/$target"
    mkdir -p "$corpus"
    while IFS= read -r seed; do
        [ -z "$seed" ] && continue
        if [ -d "$seed" ]; then
            find "$seed" -type f -exec cp -t "$corpus" {} +
        elif [ -f "$seed" ]; then
            cp "$seed" "$corpus/"
        fi
    done < "$build/$target.seeds"
    echo "== $target: $(find "$corpus" -type f | wc -l) inputs to start from, $seconds s"
    if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
            "$corpus" > "$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log"
        echo "== $target: FINDING, kept in $findings/" >&2
        status=1
    else
        grep -E "^stat::number_of_executed_units|^stat::new_units_added|^stat::peak_rss_mb" \
            "$work/$target.log" | tr '\n' ' '
        echo
    fi
done
exit $status
