# SPDX-License-Identifier: MIT
# arm64 (the CPUs of Android's arm64-v8a) with Debian's cross compiler: the arm64 preset.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LINTLEAF_TRIPLE aarch64-linux-gnu)
set(LINTLEAF_QEMU_NAME qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
