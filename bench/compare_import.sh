#!/usr/bin/env bash
# Builds a 1.5 million line combined log (the sample Apache log 150 times) in a temporary
# folder, imports it with import_bench pinned to one core, parses it with goaccess when that is
# installed (apt-get install goaccess), and prints both speeds and their ratio.
#   bench/compare_import.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
sample="../shared/testdata/apache-combined/apache_logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/combined_1500k.log"
for _ in $(seq 150); do cat "$sample"; done > "$log"
lines=$(wc -l < "$log")

result=$(taskset -c 0 "$build/bench/import_bench" "$log")
ours=$(printf '%s' "$result" | grep -o '"lines_per_second": [0-9.]*' | grep -o '[0-9.]*$')
rss=$(printf '%s' "$result" | grep -o '"peak_rss_bytes": [0-9]*' | grep -o '[0-9]*$')
bytes=$(stat -c %s "$log")
echo "import_bench: $lines lines, $ours lines/s on one core, peak RSS $(awk "BEGIN{printf \"%.2f\", $rss/$bytes}") x file size"

if command -v goaccess >/dev/null; then
  start=$(date +%s.%N)
  taskset -c 0 goaccess "$log" --log-format=COMBINED --no-global-config -o "$work/report.json" >/dev/null 2>&1
  end=$(date +%s.%N)
  theirs=$(awk "BEGIN{printf \"%.0f\", $lines/($end-$start)}")
  echo "goaccess:     $theirs lines/s on one core"
  echo "ratio:        $(awk "BEGIN{printf \"%.2f\", $ours/$theirs}")"
else
  echo "goaccess is not installed; no comparison"
fi
