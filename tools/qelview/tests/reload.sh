#!/bin/sh
# Edits a world while qelview shows it in a real window under Xvfb and looks
# at the window after each edit: a world that cannot load at the start shows
# its message as a reload does, a new colour shows, a world that cannot
# load shows its message over an empty scene, a fault of the text is shown
# over the world, fixing it shows the world again, and KEY (ctrl+q or Escape) ends qelview with status 0. The
# screenshots stay in DIRECTORY.
#
#   reload.sh QELVIEW DIRECTORY KEY
#
# QELVIEW_FLAGS, when set, is passed to qelview (--glut for its GLUT window).
set -u
if [ -z "${RELOAD_UNDER_XVFB:-}" ]; then
  for tool in xvfb-run xauth xdotool import convert; do
    if ! command -v "$tool" > /dev/null; then
      echo "SKIPPED: $tool is not installed (the display group of scripts/packages.txt)"
      exit 77
    fi
  done
  RELOAD_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" sh "$0" "$@"
fi

viewer=$1 key=$3
mkdir -p "$2" && cd "$2" || exit 1
rm -f errors.txt ./*.png
# A world of one square of colour, or one that cannot load (an Actor that
# names no sprite of the world), or one whose square is lost to a missing
# comma (SEPARATOR empty).
world() {
  printf '{ "type" : "World", "children" : [ { "type" : "%s", "name" : "p",\n' "$1"
  printf '  "spriteName" : "none", "color" : [ %s, 1 ]%s\n' "$2" "${3-,}"
  printf '  "vertices" : [ [ 0, 0 ], [ 320, 0 ], [ 320, 400 ], [ 0, 400 ] ] } ] }\n'
}
edit() {
  world "$@" > world.txt.new && mv world.txt.new world.txt
}
shot() {
  sleep 2
  import -window "$window" "$1.png"
}

edit Actor "1, 0, 0"
ALSOFT_DRIVERS=null "$viewer" ${QELVIEW_FLAGS-} world.txt > /dev/null 2> errors.txt &
pid=$!
window=$(timeout 20 xdotool search --sync --name "^qelview ") || exit 2
shot first
edit Polygon "1, 0, 0"
shot red
edit Polygon "0, 1, 0"
shot green
edit Actor "0, 1, 0"
shot failed
edit Polygon "0, 1, 0" ""
shot fault
edit Polygon "0, 0, 1"
shot blue
xdotool mousemove --window "$window" 10 10 key --window "$window" "$key" 2> /dev/null
wait "$pid"
status=$?
echo "qelview ended with status $status"

failed=0
expect() {
  got=$(convert "$1.png" -format "%[pixel:p{$2}]" info:)
  if [ "$got" != "$3" ]; then
    echo "$1.png at $2: $got, expected $3"
    failed=1
  fi
}
expect first 100,200 "srgb(33,38,56)"
expect red 100,200 "srgb(255,0,0)"
expect green 100,200 "srgb(0,255,0)"
expect failed 100,200 "srgb(33,38,56)"
expect fault 100,200 "srgb(33,38,56)"
expect blue 100,200 "srgb(0,0,255)"
expect blue 500,200 "srgb(33,38,56)"
# The messages are drawn at the top left, in a pale colour, and said on
# standard error.
for shot in first failed fault; do
  if [ "$(convert $shot.png -crop 300x30+0+0 -format %k info:)" -lt 3 ]; then
    echo "$shot.png shows no message"
    failed=1
  fi
done
for said in "Actor p requested sprite not found: none" "world.txt:3:3: missing ','"; do
  if ! grep -q "$said" errors.txt; then
    echo "not on standard error: $said"
    failed=1
  fi
done
cat errors.txt
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
