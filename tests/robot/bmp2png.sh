#!/bin/sh
# Converts the robot's .bmp screenshots to .png with ImageMagick, when it is installed.
# Usage: bmp2png.sh picture.bmp...   (each picture.png is written beside its .bmp)
if ! command -v convert >/dev/null 2>&1; then
  echo "bmp2png: ImageMagick's convert is not installed; the .bmp files stay as they are" >&2
  exit 1
fi
status=0
for bmp in "$@"; do
  png="${bmp%.*}.png"
  convert "$bmp" "$png" || status=1
done
exit $status
