# The program's icon: packaging/icons/vantrel.svg, drawn for Vantrel, and
# PNG copies of it at the sizes below, rendered at build time with
# rsvg-convert (Debian package librsvg2-bin).  The window takes its icon from
# the PNGs; the installation carries the SVG and the PNGs.

set(VANTREL_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/icons/vantrel.svg)
set(VANTREL_ICON_SIZES 48 256)
set(VANTREL_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

# The PNG of one size: ${VANTREL_ICON_DIR}/vantrel-SIZE.png.
function(vantrel_icon_png size out)
  set(${out} ${VANTREL_ICON_DIR}/vantrel-${size}.png PARENT_SCOPE)
endfunction()

# Adds the commands that render the PNGs (in the calling directory, so that
# its targets can use them) and sets VANTREL_ICON_PNGS to their paths.
function(vantrel_render_icons)
  find_program(VANTREL_RSVG_CONVERT rsvg-convert)
  if(NOT VANTREL_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (scripts/deps.sh does)")
  endif()
  set(pngs)
  foreach(size IN LISTS VANTREL_ICON_SIZES)
    vantrel_icon_png(${size} png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTREL_ICON_DIR}
      COMMAND ${VANTREL_RSVG_CONVERT} --width ${size} --height ${size}
              --output ${png} ${VANTREL_ICON_SVG}
      DEPENDS ${VANTREL_ICON_SVG}
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(VANTREL_ICON_PNGS ${pngs} PARENT_SCOPE)
endfunction()
