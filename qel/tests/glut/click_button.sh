#!/bin/sh
# Clicks, in a real freeglut window under Xvfb, first the mirror image of a
# world's button about the window's middle row (where a binding that kept
# GLUT's y would find it), then the button itself; the program must end
# after the second click only, with status 0.
#
#   click_button.sh CLICK_BUTTON DIRECTORY
set -u
for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is not installed (the display group of scripts/packages.txt)"
    exit 77
  fi
done
mkdir -p "$2" || exit 1
xvfb-run -a -s "-screen 0 800x600x24" sh -c '
  ALSOFT_DRIVERS=null "$1" "$2" &
  program=$!
  window=$(timeout 20 xdotool search --sync --name "^click_button$") || exit 3
  sleep 0.5
  xdotool mousemove --window "$window" 140 70 click 1
  sleep 0.5
  kill -0 "$program" 2> /dev/null || { echo "the mirror image was taken for the button"; exit 4; }
  xdotool mousemove --window "$window" 140 130 click 1
  wait "$program"
' sh "$@"
status=$?
echo "click_button ended with status $status"
[ "$status" -eq 0 ]
