# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model, package g++-mingw-w64-x86-64-posix). Programs are linked statically,
# so a bare Windows (or wine) runs them without the compiler's DLLs.
#
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TORVA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TORVA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TORVA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TORVA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the Windows side only; build tools from the
# host.
set(CMAKE_FIND_ROOT_PATH /usr/${TORVA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
