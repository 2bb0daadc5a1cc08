#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing KELDA need.
# Only packages that are missing are installed; apt-get runs directly as root,
# through sudo otherwise.
set -euo pipefail

PACKAGES=(
  cmake
  g++
  clang
  clang-tidy
  # The sanitizers' and libFuzzer's run-time for the default clang, whatever
  # its version (it depends on libclang-rt-N-dev of the clang installed).
  libclang-rt-dev
  make
  pkg-config
  qt6-base-dev
  libgl-dev
  libsdl2-dev
  libsdl2-mixer-dev
  libx11-dev
  libfluidsynth-dev
  libxcb-shm0-dev
  timgm6mb-soundfont
  libgif-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-dejavu-core
  xvfb
  xauth
  qt6-svg-dev
  dpkg-dev
  lintian
  appstream
  desktop-file-utils
  reuse
  man-db
  groff-base
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) or make sudo available." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Installing from stale or missing package lists fails later and less clearly.
if ! "${run[@]}" apt-get update -qq; then
  echo "apt-get update failed: the package lists could not be brought up to date" >&2
  exit 1
fi
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
