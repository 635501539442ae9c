#!/usr/bin/env bash
# Fills bench/corpus/pdf/ with real documents from Debian's documentation packages (LaTeX,
# DocBook, Sphinx) and one word-processor export made by LibreOffice. The packages are
# downloaded and unpacked here, not installed, so nothing on the machine changes but the
# tools this needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$here/cache
pdf=$here/pdf

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
tools=(python3 poppler-utils libreoffice-writer-nogui)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# name in the corpus  package  path inside the package
documents=(
  "latex-manual        gnuplot-doc           usr/share/doc/gnuplot/gnuplot.pdf"
  "latex-refcard       asymptote-doc         usr/share/doc/asymptote/asyRefCard.pdf"
  "latex-article       asymptote-doc         usr/share/doc/asymptote/asy-latex.pdf"
  "docbook-faq         debian-faq            usr/share/doc/debian/FAQ/debian-faq.en.pdf.gz"
  "docbook-reference   debian-reference-en   usr/share/debian-reference/debian-reference.en.pdf"
  "sphinx-reference    developers-reference  usr/share/developers-reference/developers-reference.pdf"
  "latex-times         texlive-fonts-recommended-doc  usr/share/doc/texlive-doc/fonts/marvosym/marvodoc.pdf"
  "latex-columns       texlive-fonts-recommended-doc  usr/share/doc/texlive-doc/fonts/eurosym/testeuro.pdf"
)

mkdir -p "$cache" "$pdf"
for entry in "${documents[@]}"; do
  read -r name package path <<<"$entry"
  [ -s "$pdf/$name.pdf" ] && continue
  if [ ! -d "$cache/$package" ]; then
    (cd "$cache" && apt-get download "$package" >/dev/null 2>&1)
    dpkg-deb -x "$cache/${package}"_*.deb "$cache/$package"
  fi
  case $path in
    *.gz) gunzip -c "$cache/$package/$path" >"$pdf/$name.pdf" ;;
    *) cp "$cache/$package/$path" "$pdf/$name.pdf" ;;
  esac
done

# A word-processor export: a licence text laid out by LibreOffice Writer.
if [ ! -s "$pdf/writer-export.pdf" ]; then
  work=$(mktemp -d)
  cp /usr/share/common-licenses/GPL-3 "$work/writer-export.txt"
  soffice -env:UserInstallation=file://"$work/profile" --headless --convert-to pdf --outdir "$work" \
    "$work/writer-export.txt" >/dev/null 2>&1
  cp "$work/writer-export.pdf" "$pdf/"
  rm -rf "$work"
fi
ls -1 "$pdf"
