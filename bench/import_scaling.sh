#!/usr/bin/env bash
# How the import scales: imports the sample Apache log repeated to several sizes (10,000 lines
# per repeat), then a single 10 MB line of short tokens, a small file whose header names 300,000
# fields and a 32 MB UTF-16 line that the read cuts into many pieces, each with import_bench
# pinned to one core. Prints per input the lines per second, the processor time, the peak memory
# per byte of the file and the longest gap between two message pumps.
# Only one generated file exists at a time, in a temporary folder that is removed at the end.
#   [SHARED=/path/to/shared] bench/import_scaling.sh [BUILD_DIR] [REPEATS...]
# REPEATS default to 300 600 1000 (3M, 6M and 10M lines); SHARED to ../shared.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
shift || true
repeats=("$@")
[ ${#repeats[@]} -eq 0 ] && repeats=(300 600 1000)
sample="${SHARED:-../shared}/testdata/apache-combined/apache_logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/input.log"

report() {
  local name="$1" result
  result=$(taskset -c 0 "$build/bench/import_bench" "$log" 2>/dev/null)
  printf '%-28s %s\n' "$name" "$(printf '%s' "$result" |
    grep -o '"rows": [0-9]*\|"elapsed_ms": [0-9.]*\|"cpu_ms": [0-9.]*\|"lines_per_second": [0-9]*\|"peak_rss_bytes": [0-9]*\|"peak_rss_per_file_byte": [0-9.]*\|"max_pump_gap_ms": [0-9.]*' |
    tr '\n' ' ')"
  rm -f "$log"
}

if [ -f "$sample" ]; then
  for n in "${repeats[@]}"; do
    for _ in $(seq "$n"); do cat "$sample"; done > "$log"
    report "apache_logs x $n"
  done
else
  echo "no $sample: the scaling runs are skipped"
fi

# One line of 10 MB of short tokens.
awk 'BEGIN { srand(1); split("a bc d-e 12 x", t, " "); n = 0;
             while (n < 10485760) { s = t[int(rand() * 5) + 1]; printf "%s ", s; n += length(s) + 1 }
             printf "\n" }' > "$log"
report "one 10 MB line"

# A header of 300,000 fields over 2,000 short lines.
{ printf '#Fields: date c-ip'; seq -f ' f%g' 300000 | tr -d '\n'; printf '\n'
  for i in $(seq 2000); do printf '2020-01-01 1.1.1.%d\n' $((i % 250)); done; } > "$log"
report "300,000 header fields"

# One UTF-16LE line of 32 MB whose characters hold 0x0D bytes (U+4E0D), so that the read cuts
# it into many pieces: the pieces must be joined in linear time.
python3 -c "
import sys
line = '1.2.3.4 - - [10/Oct/2000:13:55:36 -0700] \"GET /' + '\u4e0d' * 16000000 + ' HTTP/1.0\" 200 2326\r\n'
sys.stdout.buffer.write(b'\xff\xfe' + line.encode('utf-16-le'))" > "$log"
report "one 32 MB UTF-16 line"
