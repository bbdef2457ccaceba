# Writes the icon image and icon group resources (OUTPUT, a resource script
# fragment) from the window icon (ICON_FILE, an .ico file holding one image).
#
# The image goes in byte for byte. The group entry cannot be copied from the
# .ico's directory, which leaves planes and bit count 0: those two come from the
# image's own bitmap header instead.
#
#   cmake -DICON_FILE=icon.ico -DOUTPUT=icon.rc -P icon_resources.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/bytes.cmake")

set(IMAGE_ID 30001)

file(READ "${ICON_FILE}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR file_size "${digits} / 2")

function(require condition_text)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${ICON_FILE}: ${condition_text}")
  endif()
endfunction()

if(file_size LESS 62)
  message(FATAL_ERROR "${ICON_FILE}: too short for an icon file (${file_size} bytes)")
endif()
hex_uint_le(hex 0 2 reserved)
hex_uint_le(hex 2 2 type)
hex_uint_le(hex 4 2 count)
require("not an icon file holding exactly one image" reserved EQUAL 0 AND type EQUAL 1 AND count EQUAL 1)

hex_uint_le(hex 6 1 width)
hex_uint_le(hex 7 1 height)
hex_uint_le(hex 8 1 colours)
hex_uint_le(hex 9 1 entry_reserved)
hex_uint_le(hex 14 4 image_size)
hex_uint_le(hex 18 4 image_offset)
math(EXPR image_end "${image_offset} + ${image_size}")
require("the image does not end the file" image_end EQUAL file_size)
# The resource data below is written in 16-bit words.
math(EXPR odd "${image_size} % 2")
require("the image has an odd size (${image_size} bytes)" odd EQUAL 0)

hex_uint_le(hex ${image_offset} 4 header_size)
hex_uint_le(hex ${image_offset}+12 2 planes)
hex_uint_le(hex ${image_offset}+14 2 bitcount)
require("the image is not a bitmap (header of ${header_size} bytes)" header_size EQUAL 40)

set(words "")
math(EXPR last_word "${image_size} / 2 - 1")
foreach(i RANGE ${last_word})
  math(EXPR position "${image_offset} + ${i} * 2")
  hex_uint_le(hex ${position} 2 word)
  math(EXPR column "${i} % 12")
  if(i GREATER 0)
    string(APPEND words ",")
    if(column EQUAL 0)
      string(APPEND words "\n")
    endif()
  endif()
  if(column EQUAL 0)
    string(APPEND words "  ")
  else()
    string(APPEND words " ")
  endif()
  string(APPEND words "${word}")
endforeach()

math(EXPR size_word "${width} + ${height} * 256")
math(EXPR colour_word "${colours} + ${entry_reserved} * 256")
file(WRITE "${OUTPUT}" "// Generated from ${ICON_FILE}.
${IMAGE_ID} 3 // RT_ICON
BEGIN
${words}
END

1 14 // RT_GROUP_ICON
BEGIN
  0, 1, 1, // reserved, type icon, one image
  ${size_word}, ${colour_word}, // width ${width}, height ${height}, ${colours} colours, reserved ${entry_reserved}
  ${planes}, ${bitcount}, // planes, bits per pixel
  ${image_size}L, // bytes in the image
  ${IMAGE_ID} // the image's id
END
")
