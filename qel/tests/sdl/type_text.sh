#!/bin/sh
# Types words of three languages into a real SDL2 window under Xvfb through
# the X server's keyboard (xdotool maps each character to a key, Cyrillic
# too), then Return; the program must print them back as typed.
#
#   type_text.sh TYPE_TEXT
set -u
for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is not installed (the display group of scripts/packages.txt)"
    exit 77
  fi
done
words="жук Straße été"
said=$(mktemp)
trap 'rm -f "$said"' EXIT
out=$(xvfb-run -a -s "-screen 0 800x600x24" sh -c '
  "$1" > "$3" &
  program=$!
  window=$(timeout 20 xdotool search --sync --name "^type_text$") || exit 3
  sleep 0.5
  # No window manager: the keys go to the window under the pointer.
  xdotool mousemove --window "$window" 20 20
  # xdotool binds a spare key to each character missing from the keymap and
  # takes it back after half the delay: long enough for the program to look
  # the key up before it goes.
  xdotool type --delay 150 "$2"
  xdotool key Return
  wait "$program"
  status=$?
  grep "^typed: " "$3"
  exit $status
' sh "$1" "$words" "$said")
status=$?
echo "$out"
echo "type_text ended with status $status"
[ "$status" -eq 0 ] && [ "$out" = "typed: $words" ]
