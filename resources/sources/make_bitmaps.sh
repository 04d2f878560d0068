#!/usr/bin/env bash
# Renders the embedded bitmaps from the SVG drawings in this folder into ../<id>-<name>.png.
# The PNG files are committed, so building needs none of this; run it again after changing a
# drawing. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
out=..

# render SOURCE ID NAME WIDTH HEIGHT
render() {
  rsvg-convert --width "$4" --height "$5" --output "$out/$2-$3.png" "$1.svg"
}

# The glyph canvas the round check glyph is drawn into.
render glyph-canvas 532 glyph-canvas 100 100

# The brand strip's four pictures, one bitmap per UI scale tier (scale up to 1, 1.25, 1.5, 1.75,
# above): ids run 536-540 for the logo, 541-545 question mark, 546-550 globe, 551-555 chat.
tiered() {  # SOURCE FIRST-ID NAME "W×H" for tiers 0..4
  local source=$1 id=$2 name=$3 tier=0
  shift 3
  for size in "$@"; do
    render "$source" "$id" "$name-tier$tier" "${size%x*}" "${size#*x}"
    id=$((id + 1))
    tier=$((tier + 1))
  done
}
tiered logo 536 logo 209x70 262x87 318x105 368x122 422x140
tiered question 541 question 52x52 64x64 80x80 96x96 112x112
tiered globe 546 globe 69x52 85x64 106x80 128x96 148x112
tiered chat 551 chat 43x51 54x64 68x80 82x96 96x112
