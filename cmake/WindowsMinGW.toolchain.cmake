# Cross-compiles for Windows x64 with Debian's MinGW-w64 GCC, posix thread variant (the win32
# variant has no std::thread or std::mutex). Everything links statically, so the built DLLs and
# programs import only Windows system DLLs.
#
# NELLO_WINDOWS_PREFIX names the folder of the cross-built prerequisites (scripts/build-windows);
# headers and libraries are searched there and in the MinGW sysroot only, never in the build
# machine's /usr, whose headers are for Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_nello_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_nello_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_nello_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_nello_mingw}-windres)
set(CMAKE_AR ${_nello_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_nello_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NELLO_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${_nello_mingw} ${NELLO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes libgcc, libstdc++, winpthread and zlib from their archives.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# GCC keeps the Win64 stack 16-byte aligned, so a spilled 32-byte AVX value must not be moved with
# an aligned instruction; the assembler turns every aligned vector move into an unaligned one.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")

# The Release deliverables carry no symbol tables.
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
