#!/bin/sh
# Builds the fuzz targets with clang, AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer
# in their own build folder, then runs each for FUZZ_SECONDS seconds (default 10) on a working
# copy of its stored corpus. A crash, leak, time-out, sanitizer report or broken property stops
# the run; its input is left in <build>/fuzz-artifacts/<target>/. FUZZ_TARGETS="a b" runs only
# the named targets (two such runs side by side halve the time of a long run).
set -e
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${FUZZ_SECONDS:-10}
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
CLANG_VERSION=14

./scripts/install-deps.sh --fuzz

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-$CLANG_VERSION -DCMAKE_CXX_COMPILER=clang++-$CLANG_VERSION \
        -DZOR_FUZZ=ON -DZOR_BUILD_TESTS=OFF -DZOR_USE_PCH=OFF \
        "-DCMAKE_CXX_FLAGS=$SANITIZE -fsanitize=fuzzer-no-link" \
        "-DCMAKE_EXE_LINKER_FLAGS=$SANITIZE"
fi
# Runs side by side (FUZZ_TARGETS) build one after the other: the second finds the targets built.
flock "$BUILD/.build-lock" cmake --build "$BUILD" --parallel "$JOBS" --target fuzz_targets

export QT_QPA_PLATFORM=offscreen
# Qt keeps caches for the life of the process; only a leak that grows per input counts. The
# allocator does not fill new memory with a pattern: the sanitizers here do not tell a read of
# memory never written (that takes the memory sanitizer's own build), and the fill, a write of up
# to 4 KB per allocation, took a third of a grid paste's time. Freed memory waits in a quarantine
# of 16 MB, not the default 256 MB, before it is handed out again: a target that reads a file into
# a workspace frees a few MB per input, and with the larger quarantine every input ran in memory
# never touched before (a page fault for each page, a cold cache), which halved the system file's
# and the configuration file's speed. A use after free is still caught while the freed block is
# among the last 16 MB freed, as it is within one input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:max_malloc_fill_size=0:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
summary=""
for target in "$BUILD"/fuzz/fuzz_*; do
    [ -x "$target" ] && [ -f "$target" ] || continue
    name=$(basename "$target" | sed 's/^fuzz_//')
    if [ -n "$FUZZ_TARGETS" ]; then
        case " $FUZZ_TARGETS " in *" $name "*) ;; *) continue ;; esac
    fi
    work="$BUILD/fuzz-work/$name"
    artifacts="$BUILD/fuzz-artifacts/$name"
    mkdir -p "$work" "$artifacts"
    log="$BUILD/fuzz-artifacts/$name.log"
    echo "== $name: $SECONDS_PER_TARGET s"
    if "$target" -max_total_time="$SECONDS_PER_TARGET" -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "tests/fuzz-corpus/$name" >"$log" 2>&1; then
        result="ok"
    else
        result="FAILED (see $log)"
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
    # The speed a target should keep is 1,000 inputs a second (fuzz/README.md); it is told, not
    # enforced, since on a shared machine the wall clock says more about the other work.
    speed=$(grep -o 'exec/s: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    slow=""
    [ -n "$speed" ] && [ "$speed" -lt 1000 ] && slow=" (below 1000/s)"
    line=$(printf '%-18s %-8s executions %-10s coverage %-6s features %-6s exec/s %s%s' \
        "$name" "$result" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${speed:-?}" "$slow")
    echo "$line"
    summary="$summary$line
"
done
echo
echo "Fuzzing, $SECONDS_PER_TARGET s per target:"
printf '%s' "$summary"
exit $status
