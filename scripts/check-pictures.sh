#!/usr/bin/env bash
# Converts the program's metafiles with a program that reads them (Inkscape), to look at them
# beside the diagram window and the print preview. Not part of ./test.sh: it needs inkscape
# (apt-get install --no-install-recommends inkscape) and a built tree.
#   scripts/check-pictures.sh [BUILD_DIR] [OUTPUT_DIR]
# writes into OUTPUT_DIR (default BUILD_DIR/picture-check):
#   gdi_picture.png / gdi_picture-inkscape.png   the drawing sheet as drawn and as read back
#   diagram_window.png / diagram_clipboard-inkscape.png / diagram_clipboard.png
#                                                the example diagram on the screen, its copied
#                                                metafile read back, the copied bitmap
#   diagram_print_preview.png                    the print preview of the example
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/picture-check}")
command -v inkscape > /dev/null || { echo "inkscape is not installed" >&2; exit 1; }
mkdir -p "$out"
"$build/bin/gdi_picture" "$out"
ORVESSA_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
  "$build/bin/test_gui" --gtest_filter='PictureCommands.Copy*:DiagramPrint.ThePreview*'
for emf in "$out"/*.emf; do
  inkscape "$emf" --export-type=png --export-filename="${emf%.emf}-inkscape.png" \
    --export-background=white --export-background-opacity=1 2> /dev/null
  echo "${emf%.emf}-inkscape.png"
done
