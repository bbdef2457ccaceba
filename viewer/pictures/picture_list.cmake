# The built-in picture files in the order they are embedded: boards 0-30, handsets 0-27,
# then the frame, the banner and the icon, and the facts a file must have to fill its
# slot. This is the one place that says them: the build's check reads them here, and the
# viewer, the generator and the tests read them from picture_facts.h, whose table
# CMakeLists.txt writes from this file. pictures.h holds the sizes to the window's layout.

set(PICTURE_FILES
  board-00.jpg board-01.jpg board-02.jpg board-03.jpg board-04.jpg board-05.jpg
  board-06.jpg board-07.jpg board-08.jpg board-09.jpg board-10.jpg board-11.jpg
  board-12.jpg board-13.jpg board-14.jpg board-15.jpg board-16.jpg board-17.jpg
  board-18.jpg board-19.jpg board-20.jpg board-21.jpg board-22.bmp board-23.jpg
  board-24.jpg board-25.jpg board-26.jpg board-27.jpg board-28.bmp board-29.jpg
  board-30.jpg
  handset-00.gif handset-01.gif handset-02.gif handset-03.gif handset-04.gif
  handset-05.gif handset-06.gif handset-07.gif handset-08.gif handset-09.gif
  handset-10.gif handset-11.gif handset-12.gif handset-13.gif handset-14.gif
  handset-15.gif handset-16.gif handset-17.gif handset-18.gif handset-19.gif
  handset-20.gif handset-21.gif handset-22.gif handset-23.bmp handset-24.gif
  handset-25.gif handset-26.gif handset-27.gif
  frame.gif banner.bmp icon.ico)

# picture_facts(<file name> <prefix>) sets <prefix>_FORMAT (jpeg, gif, bmp or ico, from
# the file name), <prefix>_WIDTH, <prefix>_HEIGHT and <prefix>_COLOURS: for a GIF the size
# of its global colour table, 0 for the other formats.
function(picture_facts name prefix)
  get_filename_component(ext "${name}" LAST_EXT)
  string(TOLOWER "${ext}" ext)
  if(ext STREQUAL ".jpg")
    set(format jpeg)
  elseif(ext MATCHES "^\\.(gif|bmp|ico)$")
    string(SUBSTRING "${ext}" 1 -1 format)
  else()
    message(FATAL_ERROR "picture_facts: ${name} is not a .jpg, .gif, .bmp or .ico file")
  endif()
  if(name MATCHES "^board-")
    set(size 450 465)
  elseif(name MATCHES "^handset-")
    set(size 70 93)
  elseif(name STREQUAL "frame.gif")
    set(size 100 109)
  elseif(name STREQUAL "banner.bmp")
    set(size 227 42)
  elseif(name STREQUAL "icon.ico")
    set(size 32 32)
  else()
    message(FATAL_ERROR "picture_facts: no slot for ${name}")
  endif()
  set(colours 0)
  if(format STREQUAL "gif")
    set(colours 64)
    if(name MATCHES "^(handset-10|handset-15|frame)\\.gif$")
      set(colours 128)
    endif()
  endif()
  list(GET size 0 width)
  list(GET size 1 height)
  set(${prefix}_FORMAT ${format} PARENT_SCOPE)
  set(${prefix}_WIDTH ${width} PARENT_SCOPE)
  set(${prefix}_HEIGHT ${height} PARENT_SCOPE)
  set(${prefix}_COLOURS ${colours} PARENT_SCOPE)
endfunction()
