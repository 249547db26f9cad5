#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build and the tests need, when any is missing.
# Usage: tools/ensure-packages.sh [extra-package ...]
set -euo pipefail

packages=(
  build-essential cmake pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev
  libfontconfig-dev libfreetype-dev fonts-dejavu-core
  libcurl4-openssl-dev
  clang libclang-rt-14-dev
  openjdk-17-jdk-headless
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev libavformat-dev libavcodec-dev libswresample-dev libavutil-dev libasound2-dev libx11-dev ffmpeg xvfb xauth xfonts-base
  libcairo2-dev festival festvox-us-slt-hts ffmpeg fonts-comic-neue fonts-liberation2
  # the package's validators (tests/package)
  appstream desktop-file-utils lintian
  # the browser build (emscripten, stb) and its tests in headless Chromium
  emscripten node-acorn libstb-dev nodejs chromium
  # the web site's pictures recompressed losslessly (zopflipng)
  zopfli
  "$@"
)
# The device build's cross check (tools/cross-check.sh): Debian's cross compilers, qemu-user and
# the target's libraries for arm64 (arm64-v8a) and armhf (armeabi-v7a). Mesa's drivers run the
# offscreen render tests under qemu.
foreign_arches=(arm64 armhf)
packages+=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user)
for arch in "${foreign_arches[@]}"; do
  for p in zlib1g-dev libpng-dev libfreetype-dev libfontconfig-dev libcurl4-openssl-dev \
           libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgtest-dev libgmock-dev; do
    packages+=("$p:$arch")
  done
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
for arch in "${foreign_arches[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
done
# Other builds may hold the lock: wait for it rather than fail. A foreign library must be the
# host's version exactly, so apt may upgrade host packages on the way; it must never remove one.
apt=(apt-get -o DPkg::Lock::Timeout=600)
$sudo "${apt[@]}" update -qq
$sudo "${apt[@]}" install -y -qq --no-install-recommends --no-remove "${missing[@]}"
