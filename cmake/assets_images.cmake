# The game's pictures: one SVG per PNG, rendered beside the executable at the exact name and size
# that assets/images/manifest.txt gives (the picture test reads the same list).
find_program(QVX_RSVG_CONVERT rsvg-convert REQUIRED)

set(QVX_IMAGES_DIR ${CMAKE_SOURCE_DIR}/assets/images)
set(QVX_IMAGES_MANIFEST ${QVX_IMAGES_DIR}/manifest.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QVX_IMAGES_MANIFEST})

file(STRINGS ${QVX_IMAGES_MANIFEST} qvx_image_lines)
set(qvx_image_outputs "")
foreach(line IN LISTS qvx_image_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields nfields)
  if(nfields LESS 4)
    message(FATAL_ERROR "assets/images/manifest.txt: bad line '${line}'")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 width)
  list(GET fields 2 height)
  list(GET fields 3 source)
  set(out ${QVX_BIN_DIR}/${name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${QVX_RSVG_CONVERT} --width=${width} --height=${height}
            --output=${out} ${QVX_IMAGES_DIR}/${source}
    DEPENDS ${QVX_IMAGES_DIR}/${source} ${QVX_IMAGES_MANIFEST}
    COMMENT "Drawing ${name}"
    VERBATIM)
  list(APPEND qvx_image_outputs ${out})
endforeach()

add_custom_target(images ALL DEPENDS ${qvx_image_outputs})
set_property(GLOBAL APPEND PROPERTY QVX_ASSET_TARGETS images)
