#!/usr/bin/env bash
# Screenshots of every wizard page and of the help window, in a light and a dark desktop
# theme and at scale factor 2, to look at after a change to the wizard:
#   tools/wizard_screenshots.sh OUTDIR [PDF]
# A PDF of a few hundred pages keeps the progress page up long enough to be seen.
# Needs a built build/ and Xvfb; the dark theme is qt6ct's "darker" scheme (installed here).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "${2:-$here/examples/example.pdf}" "$work/Prüfbericht mit Leerzeichen.pdf"
if ! dpkg-query -W -f='${Status}' qt6ct 2>/dev/null | grep -q 'install ok installed'; then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends qt6ct >/dev/null
fi

# One desktop: the wizard on a private display and settings folder, the source typed in.
run_wizard() { # theme scale folder
  local theme=$1 scale=$2 shots=$3 display=:$((90 + RANDOM % 100))
  mkdir -p "$shots"
  Xvfb "$display" -screen 0 2400x1800x24 >/dev/null 2>&1 &
  local xvfb=$!
  sleep 1
  local config="$work/config-$theme-$scale"
  mkdir -p "$config/qt6ct"
  local theme_env=()
  if [ "$theme" = dark ]; then
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
      > "$config/qt6ct/qt6ct.conf"
    theme_env=(QT_QPA_PLATFORMTHEME=qt6ct)
  fi
  rm -f "$work"/*.doc
  env DISPLAY="$display" XDG_CONFIG_HOME="$config" HOME="$config" QT_SCALE_FACTOR="$scale" "${theme_env[@]}" \
    "$here/build/wizard/fvwizard" >/dev/null 2>&1 &
  local wizard=$!
  shot() { sleep 1.5; DISPLAY=$display xwd -root -silent | xwdtopnm 2>/dev/null | pnmcrop 2>/dev/null | pnmtopng > "$shots/$1.png"; }
  keys() { DISPLAY=$display xdotool "$@"; }
  shot 1-welcome
  keys key alt+w; shot 2-files
  keys key alt+p ctrl+a; keys type --delay 5 "$work/Pruefbericht.pdf"; keys key Tab; shot 2b-files-typed
  keys key F1; sleep 1.5
  DISPLAY=$display xwd -id "$(keys search --name Hilfe | tail -1)" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shots/2c-help.png"
  keys key Escape; sleep 0.5
  keys windowfocus "$(keys search --name Folivert | head -1)"
  keys key alt+w; shot 3-settings
  keys key alt+w; sleep 0.3; shot 4-progress
  sleep 10; shot 5-finish
  kill "$wizard" "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}

cp "$work/Prüfbericht mit Leerzeichen.pdf" "$work/Pruefbericht.pdf"
for setting in "light 1" "dark 1" "light 2" "dark 2"; do
  set -- $setting
  run_wizard "$1" "$2" "$out/$1-scale$2"
done
echo "screenshots in $out"
