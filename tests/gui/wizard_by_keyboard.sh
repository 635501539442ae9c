#!/usr/bin/env bash
# Drives fvwizard as a user does, with real key presses on a virtual X display: from the
# welcome page through a conversion of the example to the finish page. Checks the exit
# status, the document (LibreOffice opens it) and the settings file.
#   wizard_by_keyboard.sh FVWIZARD SOURCE-PDF [SCREENSHOT-FOLDER]
# With a screenshot folder, every page is saved there as a PNG.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

wizard=$1 source_pdf=$2 shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# A sanitizer build reports what the desktop's libraries keep until the end.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../leaks.supp}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
cp "$source_pdf" "$work/input.pdf"
shot=0

fail() { echo "FAIL: $*" >&2; exit 1; }

snap() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  shot=$((shot + 1))
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shots/$(printf %02d "$shot")-$1.png"
}

# Waits for a window whose title matches, focuses it and settles.
window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1) || fail "no window \"$1\""
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  sleep 0.5
  echo "$id"
}

keys() { xdotool key --delay 60 "$@"; sleep 0.4; }

"$wizard" & pid=$!
window '^Folivert 3.1 $' > /dev/null
snap welcome
keys Return                                   # Weiter >
snap files
keys alt+p ctrl+a                             # &PDF-Dokument:
xdotool type --delay 5 "$work/input.pdf"
keys Tab Tab                                  # leaving the field proposes the destination
snap files-filled
keys Return                                   # Weiter >
snap settings
keys alt+s                                    # &Seiten:
xdotool type --delay 5 "1-999"
keys Return                                   # Weiter >
sleep 1
snap progress
for _ in $(seq 1 240); do                     # the document appears when it is complete
  [ -s "$work/input.doc" ] && break
  sleep 0.25
done
sleep 1
snap finish
keys alt+b                                    # untick &Beim Verlassen öffnen
keys Return                                   # Fertig stellen
for _ in $(seq 1 120); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
kill -0 "$pid" 2>/dev/null && { snap stuck; kill "$pid"; fail "the wizard did not end"; }
status=0
wait "$pid" || status=$?

[ "$status" -eq 0 ] || fail "exit status $status"
document=$work/input.doc
[ -s "$document" ] || fail "no document"
head -c 6 "$document" | grep -q '{\\rtf' || fail "not an RTF document"
soffice --headless "-env:UserInstallation=file://$work/lo" --convert-to txt:Text --outdir "$work/lo-out" \
  "$document" > /dev/null 2>&1 || true
grep -q 'Beispieldokument' "$work/lo-out/input.txt" || fail "LibreOffice does not read the document"
settings=$XDG_CONFIG_HOME/Tessaly/Folivert.reg
grep -qF "\"src\"=\"$work/input.pdf\"" "$settings" || fail "source not kept"
grep -qF '"pages"="1-999"' "$settings" || fail "page selection not kept"
grep -qF '"open on exit"=dword:00000000' "$settings" || fail "open on exit not kept"

# A value of the wrong type in the settings file is an internal error: the report dialog,
# then the end with status 255. Its text stays on the clipboard after the end.
printf '"convert graphics"="yes"\n' > "$settings"
"$wizard" & pid=$!
window '^Error$' > /dev/null
snap internal-error
keys Tab Tab space                            # In die Zwischenablage kopieren
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
status=0
wait "$pid" || status=$?
[ "$status" -eq 255 ] || fail "internal error ended with status $status"
clipboard=$(python3 -c 'import tkinter; r = tkinter.Tk(); r.withdraw(); print(r.clipboard_get())')
pkill -f -- "--keep-clipboard" || true
case "$clipboard" in
  "Internal error: "*) ;;
  *) fail "the clipboard holds \"$clipboard\"" ;;
esac
echo "PASS"
