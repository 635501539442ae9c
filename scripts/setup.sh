#!/usr/bin/env bash
# Installs every Debian package the project needs (idempotent) and builds it.
#   scripts/setup.sh            install + release build in build/
#   SETUP_SKIP_BUILD=1 ...      install only
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config
  libpoppler-private-dev libpoppler-dev libjpeg-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev
  fonts-liberation fonts-urw-base35 fonts-dejavu-core fonts-crosextra-carlito fonts-crosextra-caladea
  fonts-wqy-microhei fonts-hosny-amiri fonts-tlwg-garuda-ttf fonts-tlwg-norasi-ttf fonts-lohit-beng-bengali
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libtesseract-dev libleptonica-dev tesseract-ocr-deu tesseract-ocr-eng
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qpdf poppler-utils poppler-data libreoffice-writer-nogui xvfb xauth xdotool x11-apps netpbm python3-tk desktop-file-utils man-db
  clang libclang-rt-14-dev
  time
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "${SETUP_SKIP_BUILD:-0}" != 1 ]; then
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFV_WERROR=ON
  cmake --build "$here/build"
fi
