#!/bin/sh
# Pictures of every screen in both themes (English), one row in other languages, and a contact
# sheet of them all. Needs a display: run it under xvfb-run.
#   xvfb-run -a tools/uiart/screenshots.sh [BUILD_DIR] [OUT_DIR]
# Each picture is made by the game itself: unspool --open SCREEN --theme T --lang L --screenshot.
set -eu
build=${1:-build}
out=${2:-build/screens}
mkdir -p "$out"
screens="PanelHome PanelGame PanelSettings PanelVictory PanelDefeat PanelTheme PanelEnergy PanelRateBox PanelToast UITips PanelNotice PanelDaily PanelLevelMap"
shoot() {  # screen theme lang group
  # The level map with levels passed, so that it shows more than the first tile.
  extra=""
  [ "$1" = PanelLevelMap ] && extra="--level 23"
  # A fixed day, so that the daily screen shows the same date in every run.
  # shellcheck disable=SC2086
  "$build/unspool" --open "$1" --theme "$2" --lang "$3" --group "$4" --date 2027-01-01 --frames 120 $extra \
    --screenshot "$out/$1_t$2_$3.png" > "$out/$1_t$2_$3.log" 2>&1
}
light="" dark="" other=""
set -- zh-Hans zh-Hant ja ko zh-Hans zh-Hant ja ko zh-Hans ja ko zh-Hans zh-Hant
i=0
for s in $screens; do
  shoot "$s" 1 en a && light="$light $out/${s}_t1_en.png"
  shoot "$s" 2 en a && dark="$dark $out/${s}_t2_en.png"
  lang=$1; shift
  theme=$((i % 2 + 1))
  shoot "$s" "$theme" "$lang" b && other="$other $out/${s}_t${theme}_${lang}.png"
  i=$((i + 1))
done
# shellcheck disable=SC2086
"$build/unspool-uiart" sheet "$out/contact-sheet.png" 13 128 $light $dark $other
echo "pictures and contact sheet in $out"
