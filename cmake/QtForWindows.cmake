# Qt for the Windows build: the static Qt that scripts/build-qt-windows
# makes from Debian's qt6-base source, in the cache folder it names by Qt's
# version and a hash of the script and the toolchain file. Only a complete
# install (with its .complete stamp) is used. Sets TORVA_WINDOWS_QT_FOUND;
# without it the build carries the core, its unit tests and torvactl.exe,
# and says why the utility is left out.
set(TORVA_WINDOWS_QT_FOUND FALSE)

set(TORVA_QT_WINDOWS_PREFIX "" CACHE PATH
  "Qt for Windows (default: the cache folder of scripts/build-qt-windows)")
if(NOT TORVA_QT_WINDOWS_PREFIX)
  file(READ ${CMAKE_SOURCE_DIR}/scripts/build-qt-windows recipe)
  file(READ ${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake toolchain)
  string(SHA256 recipe_hash "${recipe}${toolchain}")
  string(SUBSTRING "${recipe_hash}" 0 12 recipe_hash)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache_root "$ENV{XDG_CACHE_HOME}/torva-utility")
  else()
    set(cache_root "$ENV{HOME}/.cache/torva-utility")
  endif()
  file(GLOB stamps "${cache_root}/qt-*-mingw-${recipe_hash}/.complete")
  if(stamps)
    list(GET stamps 0 stamp)
    get_filename_component(prefix "${stamp}" DIRECTORY)
    set(TORVA_QT_WINDOWS_PREFIX "${prefix}" CACHE PATH
      "Qt for Windows (default: the cache folder of scripts/build-qt-windows)" FORCE)
  endif()
endif()

if(NOT TORVA_QT_WINDOWS_PREFIX OR NOT EXISTS "${TORVA_QT_WINDOWS_PREFIX}/.complete")
  message(STATUS "torva-utility.exe is left out: no Qt for Windows in the cache "
    "(scripts/build-qt-windows builds it, about 40 minutes the first time)")
  return()
endif()

# The cross-built Qt runs its tools from the host's Qt (moc, rcc, uic).
set(QT_HOST_PATH /usr CACHE PATH "")
file(GLOB host_qt_configs /usr/lib/*/cmake/Qt6/Qt6Config.cmake)
if(host_qt_configs)
  list(GET host_qt_configs 0 host_qt_config)
  get_filename_component(host_cmake_dir "${host_qt_config}" DIRECTORY)
  get_filename_component(host_cmake_dir "${host_cmake_dir}" DIRECTORY)
  set(QT_HOST_PATH_CMAKE_DIR "${host_cmake_dir}" CACHE PATH "")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TORVA_QT_WINDOWS_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TORVA_QT_WINDOWS_PREFIX}")
find_package(Qt6 COMPONENTS Widgets Test)
if(Qt6_FOUND)
  set(TORVA_WINDOWS_QT_FOUND TRUE)
  message(STATUS "Qt for Windows: ${TORVA_QT_WINDOWS_PREFIX}")
else()
  message(STATUS "torva-utility.exe is left out: Qt for Windows in ${TORVA_QT_WINDOWS_PREFIX} did not load")
endif()
