#!/usr/bin/env bash
# Fuzzing campaigns: bash scripts/fuzz.sh [TARGET...] [--seconds N] [--runs N]
#
# Builds the fuzz preset when needed (through the build lock), runs each target (all of Fuzz/*.Fuzz.cpp
# when none is named) for N seconds (60 by default), or until N executions when --runs is given and
# they come first; one per core and at most two at once, at low priority, each on a working corpus
# under build/fuzz/corpus-work/<Name> seeded from Fuzz/corpus/<Name>.
# Then merges what added coverage back into Fuzz/corpus/<Name> (the smallest inputs that add it) and
# prints each target's executions, executions a second, coverage and findings. Each run's findings
# (crash-, leak-, timeout- and oom- files) and log are kept in build/fuzz/findings/<Name>/<time>/.
# Exits 1 when there was one.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
lock=/tmp/zarvel-build.lock
seconds=60
runs=-1
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds)
        [ $# -ge 2 ] || { echo "--seconds needs a number" >&2; exit 2; }
        seconds="$2"
        shift 2
        ;;
    --seconds=*) seconds="${1#--seconds=}"; shift ;;
    --runs)
        [ $# -ge 2 ] || { echo "--runs needs a number" >&2; exit 2; }
        runs="$2"
        shift 2
        ;;
    --runs=*) runs="${1#--runs=}"; shift ;;
    -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || { echo "--seconds takes a whole number above 0" >&2; exit 2; }
[ "$runs" = -1 ] || { [[ "$runs" =~ ^[0-9]+$ ]] && [ "$runs" -gt 0 ]; } ||
    { echo "--runs takes a whole number above 0" >&2; exit 2; }
if [ ${#targets[@]} -eq 0 ]; then
    for source in Fuzz/*.Fuzz.cpp; do
        name="$(basename "$source" .Fuzz.cpp)"
        targets+=("$name")
    done
fi
for name in "${targets[@]}"; do
    [ -f "Fuzz/$name.Fuzz.cpp" ] || { echo "no fuzz target $name (no Fuzz/$name.Fuzz.cpp)" >&2; exit 2; }
done

# Ninja does nothing for a target that is up to date, so building is cheap when nothing changed.
if [ ! -f build/fuzz/build.ninja ]; then flock "$lock" cmake --preset fuzz; fi
flock "$lock" cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"

# As the tests run: the headless platform and the process's own clipboard, not the display of whoever
# runs this; the leak checker passes over what fontconfig keeps for good.
unset DISPLAY WAYLAND_DISPLAY
export XDG_CONFIG_HOME="$root/build/fuzz/config"
export LSAN_OPTIONS="suppressions=$root/Tests/data/lsan.supp:print_suppressions=0"
mkdir -p "$XDG_CONFIG_HOME"

stamp="$(date +%Y%m%d-%H%M%S)"
cores="$(nproc 2>/dev/null || echo 1)"
jobs=$((cores < 2 ? cores : 2))

run() {
    local name="$1"
    local work="build/fuzz/corpus-work/$name" findings="build/fuzz/findings/$name/$stamp"
    mkdir -p "$work" "$findings"
    if [ -d "Fuzz/corpus/$name" ]; then cp -n "Fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true; fi
    nice -n 10 "build/fuzz/Fuzz/fuzz_$name" "$work" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
        -timeout=10 -artifact_prefix="$findings/" >"$findings/fuzz.log" 2>&1 || true
}

pids=()
for name in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    echo "fuzzing $name for ${seconds}s$([ "$runs" = -1 ] || echo " or $runs executions")"
    run "$name" &
    pids+=($!)
done
wait "${pids[@]}" 2>/dev/null || true

found=0
printf '\n%-10s %12s %8s %8s %8s  %s\n' target executions exec/s cov ft findings
for name in "${targets[@]}"; do
    findings="build/fuzz/findings/$name/$stamp"
    log="$findings/fuzz.log"
    # The campaign's new entries, the smallest that add coverage, into the committed corpus.
    mkdir -p "Fuzz/corpus/$name"
    nice -n 10 "build/fuzz/Fuzz/fuzz_$name" -merge=1 "Fuzz/corpus/$name" "build/fuzz/corpus-work/$name" \
        >"$findings/merge.log" 2>&1 || echo "merging $name failed: see $findings/merge.log" >&2
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)"
    ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)"
    files="$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)"
    count="$(printf '%s' "$files" | grep -c . || true)"
    [ "$count" -eq 0 ] || found=1
    printf '%-10s %12s %8s %8s %8s  %s\n' "$name" "${executions:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$count"
    [ -z "$files" ] || printf '%s\n' "$files" | sed 's/^/    /'
done
echo "logs: build/fuzz/findings/<target>/$stamp/"
exit $found
