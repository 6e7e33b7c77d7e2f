#!/usr/bin/env bash
# Installs what building, running and testing Vantrel needs, from Debian's
# packages, when it is missing.  Quick when everything is there already.
set -euo pipefail

PACKAGES=(
  g++ make cmake pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev
  qt6-base-private-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core
  locales
  libexpat1-dev librsvg2-bin python3-ezdxf
  libyaml-cpp-dev
  desktop-file-utils appstream groff-base gzip
  dpkg-dev file lintian
  clang
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale whose decimal separator is the comma, for the tests that check it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    $SUDO locale-gen >/dev/null
  else
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
fi
