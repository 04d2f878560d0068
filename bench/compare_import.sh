#!/usr/bin/env bash
# One comparison of the import with GoAccess, in one run on one file: GoAccess parses the log,
# import_bench imports it without a window (then imports the sample log into the same grid and
# reports the memory left), and bench/screenshot imports it through the real main window on the
# offscreen platform. Prints the three times, how many times faster than GoAccess each import
# is, the page faults, the peak memory per byte of the file, the longest time the import went
# without looking at the message queue, and the load of the machine before and after.
#
#   bench/compare_import.sh [--cores LIST] [BUILD_DIR] [LOG]
#
# LOG defaults to a 1.5 million line combined log built in a temporary folder (the sample Apache
# log 150 times over). --cores runs all three under `taskset -c LIST`, so that they share the
# same processors: `--cores 0,1` compares on two cores. GoAccess comes with scripts/setup.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=""
if [ "${1:-}" = "--cores" ]; then
  cores="$2"
  shift 2
fi
build="${1:-build/release}"
log="${2:-}"
sample="${SHARED:-../shared}/testdata/apache-combined/apache_logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$log" ]; then
  [ -f "$sample" ] || { echo "no $sample: name a LOG" >&2; exit 1; }
  log="$work/combined_1500k.log"
  for _ in $(seq 150); do cat "$sample"; done > "$log"
fi
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")
lines=$(wc -l < "$log")
bytes=$(stat -c %s "$log")
field() { printf '%s' "$1" | grep -o "\"$2\": [0-9.]*" | head -1 | grep -o '[0-9.]*$'; }
seconds() { awk "BEGIN{printf \"%.2f\", $1/1000}"; }
ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.1f\", $1/$2; else print \"-\" }"; }
per_byte() { awk "BEGIN{printf \"%.2f\", $1/$bytes}"; }

echo "file: $log, $lines lines, $bytes bytes; processors: ${cores:-all ($(nproc))}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# The file is read once before the timed runs, so that every program finds it in the page cache.
cat "$log" > /dev/null

goaccess_ms=""
if command -v goaccess >/dev/null; then
  start=$(date +%s%N)
  "${pin[@]}" goaccess "$log" --log-format=COMBINED --no-global-config -o "$work/report.json" >/dev/null 2>&1
  goaccess_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "goaccess:     $(seconds "$goaccess_ms") s"
else
  echo "goaccess is not installed (scripts/setup installs it): no ratios"
fi

bench=$("${pin[@]}" "$build/bench/import_bench" "$log" --then "$sample" 2>/dev/null)
bench_ms=$(field "$bench" elapsed_ms)
bench_peak=$(field "$bench" peak_rss_bytes)
bench_then=$(field "$bench" rss_after_then_bytes)
echo "import_bench: $(seconds "$bench_ms") s, ${goaccess_ms:+$(ratio "$goaccess_ms" "$bench_ms")x GoAccess, }" \
     "$(field "$bench" rows) rows, $(field "$bench" minor_faults) minor faults," \
     "peak $(per_byte "$bench_peak") x file, longest pump gap $(field "$bench" max_pump_gap_ms) ms," \
     "after --then $(awk "BEGIN{printf \"%.1f\", 100*$bench_then/$bench_peak}")% of the peak"

window=$(QT_QPA_PLATFORM=offscreen "${pin[@]}" "$build/bench/screenshot" "$log" "$work/pictures" 2>/dev/null)
window_ms=$(field "$window" import_ms)
echo "window:       $(seconds "$window_ms") s, ${goaccess_ms:+$(ratio "$goaccess_ms" "$window_ms")x GoAccess, }" \
     "$(field "$window" lines) rows, $(field "$window" minor_faults) minor faults," \
     "peak $(per_byte "$(field "$window" peak_rss_bytes)") x file," \
     "longest dispatch gap $(field "$window" max_dispatch_gap_ms) ms"
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
