# torvactl's header-only libraries, CLI11 and nlohmann/json, for the Windows
# build: Debian's headers serve any target, but their own package files would
# put all of /usr/include on the include path, and that belongs to the host's
# C library. So each library's folder is staged alone, and a package file
# that points at it is what find_package() finds.
set(TORVA_STAGED_HEADERS ${CMAKE_BINARY_DIR}/staged-headers)

function(torva_stage_header_only_package package target header_folder)
  file(MAKE_DIRECTORY ${TORVA_STAGED_HEADERS}/include ${TORVA_STAGED_HEADERS}/${package})
  file(CREATE_LINK /usr/include/${header_folder} ${TORVA_STAGED_HEADERS}/include/${header_folder} SYMBOLIC)
  file(WRITE ${TORVA_STAGED_HEADERS}/${package}/${package}Config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${TORVA_STAGED_HEADERS}/include\")\n"
    "endif()\n")
  set(${package}_DIR ${TORVA_STAGED_HEADERS}/${package} CACHE PATH "" FORCE)
endfunction()

torva_stage_header_only_package(CLI11 CLI11::CLI11 CLI)
torva_stage_header_only_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann)
