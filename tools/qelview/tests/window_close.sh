#!/bin/sh
# Opens a world that takes long to load in qelview's real window under Xvfb,
# closes the window while it loads, the way a window manager does, and
# expects qelview to end by itself with status 0 and nothing on standard
# error.
#
#   window_close.sh QELVIEW CLOSE_WINDOW WORLD
#
# QELVIEW_FLAGS, when set, is passed to qelview (--glut for its GLUT window).
set -u
for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is not installed (the display group of scripts/packages.txt)"
    exit 77
  fi
done
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
xvfb-run -a -s "-screen 0 800x600x24" sh -c '
  ALSOFT_DRIVERS=null "$1" ${QELVIEW_FLAGS-} "$3" > /dev/null 2> "$4" &
  viewer=$!
  window=$(xdotool search --sync --name "^qelview ") || exit 2
  sleep 1
  "$2" "$window" || exit 3
  wait "$viewer"
' sh "$@" "$errors"
status=$?
cat "$errors"
echo "qelview ended with status $status"
[ "$status" -eq 0 ] && [ ! -s "$errors" ]
