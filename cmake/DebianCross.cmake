# SPDX-License-Identifier: MIT
# The part both Debian cross toolchain files share: Debian's cross compiler for LINTLEAF_TRIPLE, the
# target's libraries from the multiarch folders (the :arm64 / :armhf -dev packages that
# tools/ensure-packages.sh installs) and qemu-user to run what is built (ctest runs the tests
# through it). For a real Android device use the NDK's toolchain file instead (README).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${LINTLEAF_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LINTLEAF_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${LINTLEAF_TRIPLE})
# pkg-config reads the target's .pc files only.
set(PKG_CONFIG_EXECUTABLE ${LINTLEAF_TRIPLE}-pkg-config CACHE FILEPATH "pkg-config for the target")
# The dynamic loader and libraries are where multiarch puts them, so qemu needs no -L.
find_program(LINTLEAF_QEMU ${LINTLEAF_QEMU_NAME})
if(LINTLEAF_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LINTLEAF_QEMU})
endif()
