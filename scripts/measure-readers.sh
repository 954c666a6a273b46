#!/bin/sh
# Times every reader of outside input on the worst-case inputs of scripts/hostile-inputs.py
# (100 kB, 1 MB, 4 MB) in a Release build, each run a process of its own under /usr/bin/time -v:
# wall time, the reader's own time and the peak memory.
set -e
cd "$(dirname "$0")/.."

BUILD=${MEASURE_BUILD_DIR:-build-release}
JOBS=${JOBS:-2}

./scripts/install-deps.sh --measure

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$BUILD" --parallel "$JOBS" --target measure_reader
# Absolute paths, as the program gets them from its file dialogs.
mkdir -p "$BUILD/hostile-inputs"
INPUTS=$(cd "$BUILD/hostile-inputs" && pwd)
python3 scripts/hostile-inputs.py "$INPUTS" >/dev/null

export QT_QPA_PLATFORM=offscreen
printf '%-36s %-6s %9s %9s %9s  %s\n' input size wall_s reader_ms peak_MB result
for input in "$INPUTS"/*.*.100k "$INPUTS"/*.*.1M "$INPUTS"/*.*.4M; do
    name=$(basename "$input")
    reader=${name%%.*}
    case_size=${name#*.}
    log=$(mktemp)
    /usr/bin/time -v "$BUILD/fuzz/measure_reader" "$reader" "$input" >"$log.out" 2>"$log"
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log" \
        | awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.2f", s }')
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log" | awk '{ printf "%.0f", $1 / 1024 }')
    own=$(sed -n 's/^reader \([0-9]*\) ms.*/\1/p' "$log.out")
    result=$(sed -n 's/^reader [0-9]* ms, *//p' "$log.out")
    printf '%-36s %-6s %9s %9s %9s  %s\n' "${name%.*}" "${case_size##*.}" "$wall" "${own:-?}" \
        "$peak" "$result"
    rm -f "$log" "$log.out"
done
