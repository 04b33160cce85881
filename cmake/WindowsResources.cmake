# The resources a Windows program carries in its file: the icon Explorer, the
# Start menu and a pinned taskbar button show, the version details of its
# Properties, and the application manifest. Every program gets them from the
# one icon and the one version of the project.
#
#   torva_windows_resources(<target>
#     DESCRIPTION_JA <text> DESCRIPTION_EN <text>)

# The icon in the sizes Windows asks for, drawn from the SVG when building.
# The largest goes in as a PNG, as Windows stores it; the others as bitmaps,
# which every part of the system reads.
set(TORVA_ICON_SIZES 16 24 32 48 256)
set(TORVA_WINDOWS_ICON ${CMAKE_BINARY_DIR}/icons/torva-utility.ico)

function(torva_windows_icon_rule)
  if(TARGET torva_windows_icon)
    return()
  endif()
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(ICOTOOL icotool REQUIRED)
  set(svg ${CMAKE_SOURCE_DIR}/packaging/torva-utility.svg)
  set(draw_commands)
  set(pack_arguments)
  foreach(size IN LISTS TORVA_ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/icons/torva-utility-${size}.png)
    list(APPEND draw_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg})
    if(size EQUAL 256)
      list(APPEND pack_arguments --raw=${png})
    else()
      list(APPEND pack_arguments ${png})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${TORVA_WINDOWS_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    ${draw_commands}
    COMMAND ${ICOTOOL} --create --output=${TORVA_WINDOWS_ICON} ${pack_arguments}
    DEPENDS ${svg}
    COMMENT "Drawing the program icon for Windows"
    VERBATIM)
  add_custom_target(torva_windows_icon DEPENDS ${TORVA_WINDOWS_ICON})
endfunction()

function(torva_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION_JA;DESCRIPTION_EN" "")
  torva_windows_icon_rule()

  # Names and texts of the version details.
  set(TORVA_RC_ICON ${TORVA_WINDOWS_ICON})
  set(TORVA_RC_MANIFEST ${CMAKE_SOURCE_DIR}/packaging/windows/program.manifest)
  set(TORVA_RC_FILE_NAME ${target}.exe)
  set(TORVA_RC_INTERNAL_NAME ${target})
  set(TORVA_RC_DESCRIPTION_JA "${arg_DESCRIPTION_JA}")
  set(TORVA_RC_DESCRIPTION_EN "${arg_DESCRIPTION_EN}")
  set(TORVA_RC_VERSION_NUMBERS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(TORVA_RC_VERSION ${PROJECT_VERSION})
  set(TORVA_RC_COMPANY "${TORVA_VENDOR}")

  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres reads the icon and the manifest while compiling the script.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TORVA_WINDOWS_ICON};${TORVA_RC_MANIFEST}")
  add_dependencies(${target} torva_windows_icon)
endfunction()
