#!/usr/bin/env bash
# Builds the Debian package from a built tree, checks its contents and control fields,
# installs it with apt-get, converts the example with the installed FVAGENT (LibreOffice
# must open the result), drives the installed wizard by keyboard, renders both manual
# pages without warnings, validates the desktop entry, and removes the package again.
#   tests/package/install_test.sh [BUILD-DIR]      (default build/; needs root or sudo)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
work=$(mktemp -d)
installed=0
cleanup() {
  [ "$installed" -eq 0 ] || DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq folivert > /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if dpkg-query -W -f='${Status}' folivert 2>/dev/null | grep -q 'install ok installed'; then
  fail "a folivert package is installed already; this test installs and removes its own"
fi

(cd "$build" && rm -f folivert_*.deb && cpack -G DEB > "$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/folivert_*_amd64.deb)

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for path in ./usr/bin/FVAGENT ./usr/bin/fvwizard ./usr/share/folivert/fvwizard.html \
            ./usr/share/applications/fvwizard.desktop ./usr/share/icons/hicolor/scalable/apps/fvwizard.svg \
            ./usr/share/man/man1/FVAGENT.1.gz ./usr/share/man/man1/fvwizard.1.gz; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
[ "$(dpkg-deb -f "$deb" Package)" = folivert ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 3.1.0 ] || fail "version"
[[ $(dpkg-deb -f "$deb" Maintainer) == *"<"*"@"*">"* ]] || fail "maintainer"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation fonts-urw-base35 fonts-dejavu-core fonts-crosextra-carlito fonts-crosextra-caladea libqt6svg6 libpoppler libqt6widgets6 libjpeg; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
# Fields are read whole before they are searched: grep -q stops at its first match, and the
# writer, cut off mid-text, would fail the pipeline.
description=$(dpkg-deb -f "$deb" Description)
[[ $description == *Umwandlung* ]] || fail "no German description"

DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$deb" > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
installed=1

/usr/bin/FVAGENT --src="$here/examples/example.pdf" --dest="$work/example.doc" || fail "installed FVAGENT"
soffice --headless "-env:UserInstallation=file://$work/lo" --convert-to txt:Text --outdir "$work/lo-out" \
  "$work/example.doc" > /dev/null 2>&1 || true
grep -q 'Beispieldokument' "$work/lo-out/example.txt" || fail "LibreOffice does not read the document"

"$here/tests/gui/wizard_by_keyboard.sh" /usr/bin/fvwizard "$here/examples/example.pdf" || fail "installed fvwizard"

for page in FVAGENT fvwizard; do
  warnings=$(man --warnings=w -l "/usr/share/man/man1/$page.1.gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
desktop-file-validate /usr/share/applications/fvwizard.desktop || fail "desktop entry"
echo "PASS"
