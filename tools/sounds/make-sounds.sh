#!/usr/bin/env bash
# Synthesizes the game's sounds with sox into assets/SFX/<name>.mp3:
#   1 .. 7   tap sounds: a soft pluck rising through a major pentatonic scale (C5 .. D6)
#   Click    a short wooden tick for buttons
#   Wrong    a low, soft falling tone for a collision
#   Victory  a rising four-note arpeggio
#   Failed   a slow falling three-note figure
#   Bgm      a calm 16-second pad that loops (C - Am - F - G)
# Every sound fades in and out (no clicks at the ends) and is normalised to a peak of -3 dBFS or
# lower (the frequent and background sounds sit lower), so the decoded peak stays below -1 dBFS
# after mp3 encoding. sox runs in repeatable mode (-R): the output is the same on every run.
#
# Usage: tools/sounds/make-sounds.sh [OUTPUT_DIR]   (default: assets/SFX next to this script's repo)
# Needs: sox with mp3 support (Debian: sox libsox-fmt-mp3).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../assets/SFX}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=44100
sx() { sox -R -q "$@"; }

# A plucked note: string pluck plus a quiet sine an octave up for shine, exponential-ish decay.
# pluck NAME FREQ SECONDS
pluck() {
  local name=$1 freq=$2 len=$3
  sx -n -r $rate -c 1 "$work/$name-a.wav" synth "$len" pluck "$freq" fade q 0.004 "$len" "$(echo "$len*0.8" | bc -l)"
  sx -n -r $rate -c 1 "$work/$name-b.wav" synth "$len" sine "$(echo "$freq*2" | bc -l)" fade q 0.004 "$len" "$(echo "$len*0.9" | bc -l)" vol 0.12
  sx -m "$work/$name-a.wav" "$work/$name-b.wav" "$work/$name.wav" lowpass 6000
}

# Normalise to a peak of LEVEL dBFS (default -3), make stereo and encode at KBPS (default 160).
# finish SRC NAME [LEVEL] [KBPS]
finish() {
  local src=$1 name=$2 level=${3:--3} kbps=${4:-160}
  sx "$src" -r $rate -c 2 "$work/$name-final.wav" gain -n "$level"
  sx "$work/$name-final.wav" -C "$kbps" "$out/$name.mp3"
}

# Tap sounds 1..7: C5 D5 E5 G5 A5 C6 D6.
freqs=(523.25 587.33 659.26 783.99 880.00 1046.50 1174.66)
for i in "${!freqs[@]}"; do
  n=$((i + 1))
  pluck "tap$n" "${freqs[$i]}" 0.35
  finish "$work/tap$n.wav" "$n"
done

# Click: a very short damped tone with a touch of noise for the attack.
sx -n -r $rate -c 1 "$work/click-a.wav" synth 0.06 sine 1400 fade q 0.001 0.06 0.055
sx -n -r $rate -c 1 "$work/click-b.wav" synth 0.06 pinknoise fade q 0.001 0.06 0.058 vol 0.15
sx -m "$work/click-a.wav" "$work/click-b.wav" "$work/click.wav" lowpass 5000
finish "$work/click.wav" Click -6

# Wrong: a soft triangle gliding down a fourth, low-passed so it thuds rather than buzzes.
sx -n -r $rate -c 1 "$work/wrong.wav" synth 0.32 triangle 330-247 fade q 0.006 0.32 0.2 lowpass 1800
finish "$work/wrong.wav" Wrong -7

# Victory: C5 E5 G5 C6 plucks 0.11 s apart, the last one rings longer.
notes=(523.25 659.26 783.99 1046.50)
mix=()
for i in "${!notes[@]}"; do
  len=0.5; [ "$i" -eq 3 ] && len=0.9
  pluck "v$i" "${notes[$i]}" "$len"
  sx "$work/v$i.wav" "$work/v$i-d.wav" pad "$(echo "$i*0.11" | bc -l)"
  mix+=("$work/v$i-d.wav")
done
sx -m "${mix[@]}" "$work/victory.wav" reverb 30 50 60
sx "$work/victory.wav" "$work/victory-f.wav" fade q 0.005 -0 0.3
finish "$work/victory-f.wav" Victory

# Failed: G4 E4 C4 soft triangles, slower, falling.
notes=(392.00 329.63 261.63)
mix=()
for i in "${!notes[@]}"; do
  sx -n -r $rate -c 1 "$work/f$i.wav" synth 0.45 triangle "${notes[$i]}" fade q 0.01 0.45 0.35 lowpass 2500
  sx "$work/f$i.wav" "$work/f$i-d.wav" pad "$(echo "$i*0.22" | bc -l)"
  mix+=("$work/f$i-d.wav")
done
sx -m "${mix[@]}" "$work/failed.wav" reverb 30
sx "$work/failed.wav" "$work/failed-f.wav" fade q 0.005 -0 0.3
finish "$work/failed-f.wav" Failed

# Bgm: four 4-second chords of soft sines (root, third, fifth, octave below) with a slow swell.
chords=("261.63 329.63 392.00 130.81" "220.00 261.63 329.63 110.00" "174.61 220.00 261.63 87.31" "196.00 246.94 293.66 98.00")
parts=()
for i in "${!chords[@]}"; do
  read -r a b c d <<<"${chords[$i]}"
  sx -n -r $rate -c 1 "$work/c$i.wav" synth 4 sine "$a" synth 4 sine mix "$b" synth 4 sine mix "$c" synth 4 sine mix "$d" \
    tremolo 0.25 20 fade h 0.6 4 0.6 vol 0.5
  parts+=("$work/c$i.wav")
done
sx "${parts[@]}" "$work/bgm.wav" lowpass 2000 reverb 40
# The reverb tail is cut back to the loop length; the short fades keep the loop point silent-ish.
sx "$work/bgm.wav" "$work/bgm-f.wav" trim 0 16 fade h 0.05 16 0.05
finish "$work/bgm-f.wav" Bgm -6 112

echo "wrote $(ls "$out"/*.mp3 | wc -l) sounds to $out"
