# SPDX-License-Identifier: MIT
# 32-bit ARMv7 with VFP (the CPUs of Android's armeabi-v7a) with Debian's cross compiler: the armhf
# preset.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(LINTLEAF_TRIPLE arm-linux-gnueabihf)
set(LINTLEAF_QEMU_NAME qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
