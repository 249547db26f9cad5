# SPDX-License-Identifier: MIT
# With the Android NDK's toolchain file: pkg-config files for the libraries the NDK brings (GLESv2,
# EGL, zlib), so the modules find them as on any other system. libpng, FreeType, fontconfig and
# libcurl built for the ABI bring their own; PKG_CONFIG_LIBDIR names where (README).
set(ndk_pc ${CMAKE_BINARY_DIR}/ndk-pkgconfig)
foreach(entry "glesv2|GLESv2|2.0" "egl|EGL|1.4" "zlib|z|1.2")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 lib)
  list(GET entry 2 version)
  file(WRITE ${ndk_pc}/${name}.pc
       "Name: ${name}\nDescription: ${lib} of the Android NDK\nVersion: ${version}\nLibs: -l${lib}\nCflags:\n")
endforeach()
if(DEFINED ENV{PKG_CONFIG_LIBDIR})
  set(ENV{PKG_CONFIG_LIBDIR} "${ndk_pc}:$ENV{PKG_CONFIG_LIBDIR}")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "${ndk_pc}")
endif()
