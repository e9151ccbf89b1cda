#!/usr/bin/env bash
# Records a minute of streamed music on OpenAL Soft's wave back end while the
# frames take 1 to 100 ms (music_wave_record), and measures the recording
# with sox: its length and level, and every gap in it, a run of at least 32
# frames (0.7 ms) of exact silence on both sides between the first and the
# last sound (the music has none); and the recording from its first sound
# beside the file's own samples as sox decodes them (libvorbisfile, rounded
# to 16 bits on its own, so a step or two apart; a block played twice,
# skipped or out of place is a difference as loud as the music). The same count on a copy with a 10 ms gap
# put in shows that the measure sees one.
# Usage: bench/music_wave_check.sh [build-dir] [seconds]
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$build/bench/music_wave_record" "$dir/played.wav" "$seconds"

# Prints the gaps, and how long the music lasts from its first sound to its
# last.
gaps() {
  sox "$1" -t dat - | awk '
    /^;/ { next }
    {
      silent = ($2 == 0 && $3 == 0)
      if (!silent) {
        if (!started) { started = 1; first = $1 }
        else if (run >= 32) { ++gaps; printf "gap of %d frames at %.3f s\n", run, $1 - run / 44100 }
        run = 0; last = $1
      } else if (started) ++run
    }
    END { printf "gaps: %d in %.3f s of music\n", gaps, last - first }'
}

sox --i "$dir/played.wav"
sox "$dir/played.wav" -n stats 2>&1 | grep -E "RMS lev dB|Pk lev dB|Length"
echo "-- the recording"
gaps "$dir/played.wav"
echo "-- the recording beside the file"
sox "$dir/played.wav" "$dir/played.dat"
lead=$(awk '/^;/ { next } $2 != 0 || $3 != 0 { print $1 * 44100; exit }' "$dir/played.dat")
lead=$(printf '%.0f' "$lead")
frames=$(( $(sox --i -s "$dir/played.wav") - lead - 44100 ))
sox -D "$dir/played.wav" -e floating-point -b 32 "$dir/heard.wav" trim "${lead}s" "${frames}s"
sox -D "$build/bench/music-cache/music-5min.ogg" -e floating-point -b 32 "$dir/file.wav" \
  trim 0 "${frames}s"
echo "from frame $lead, $frames frames; the difference:"
sox -D -m -v 1 "$dir/heard.wav" -v -1 "$dir/file.wav" -n stats 2>&1 | grep -E "Pk lev dB|RMS lev dB"
echo "-- the recording with 10 ms of silence put in half way"
sox "$dir/played.wav" "$dir/gap.wav" pad "0.01@$(( ${seconds%.*} / 2 ))"
gaps "$dir/gap.wav"
