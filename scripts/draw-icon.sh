#!/usr/bin/env bash
# Draws the application icon (a controller box with its GSM antenna) with ImageMagick into
# packaging/icons/kr4-configurator-SIZE.png and packaging/windows/kr4-configurator.ico. The
# pictures are committed, so the build needs no
# ImageMagick; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh imagemagick

# A thick arc of radio waves above the antenna tip, as a row of dots: this ImageMagick draws
# open paths and polylines closed.
arc() {
  awk -v cx="$1" -v cy="$2" -v r="$3" 'BEGIN {
    pi = atan2(0, -1)
    for (a = 220; a <= 320; a += 1) {
      x = cx + r * cos(a * pi / 180); y = cy + r * sin(a * pi / 180)
      printf "circle %.2f,%.2f %.2f,%.2f ", x, y, x + 4.5, y
    }
  }'
}

master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
convert -size 256x256 xc:none \
  -fill '#1f4e79' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill white -draw 'roundrectangle 44,124 212,216 14,14' \
  -fill '#1f4e79' -draw 'rectangle 64,142 192,172' \
  -fill '#3ccf4e' -draw 'circle 80,195 80,184' \
  -fill '#e53935' -draw 'circle 114,195 114,184' \
  -stroke white -strokewidth 10 -draw 'line 170,124 170,80' \
  -stroke none -fill white -draw 'circle 170,76 170,66' \
  -draw "$(arc 170 76 30)" -draw "$(arc 170 76 52)" \
  "$master"
for size in 16 32 48 64 128 256; do
  convert "$master" -resize "${size}x${size}" -depth 8 -strip "png32:packaging/icons/kr4-configurator-$size.png"
done
# The Windows programs' icon: every size in one .ico, which their resource script names.
convert packaging/icons/kr4-configurator-{16,32,48,64,128,256}.png packaging/windows/kr4-configurator.ico
