# Numbers read out of a binary file held as a hex string, as file(READ ... HEX) gives it:
# two digits a byte. Offsets may be math(EXPR) expressions ("${pos}+2"). Shared by the
# picture check and the icon resource script, which run as cmake -P scripts.

# hex_digits(<hex var> <offset> <count> <out>): those bytes' digits, in file order.
function(hex_digits hexvar offset count out)
  math(EXPR at "(${offset}) * 2")
  math(EXPR len "(${count}) * 2")
  string(SUBSTRING "${${hexvar}}" ${at} ${len} digits)
  set(${out} "${digits}" PARENT_SCOPE)
endfunction()

function(hex_u8 hexvar offset out)
  hex_digits(${hexvar} "${offset}" 1 digits)
  math(EXPR value "0x${digits}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(hex_u16be hexvar offset out)
  hex_digits(${hexvar} "${offset}" 2 digits)
  math(EXPR value "0x${digits}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# hex_uint_le(<hex var> <offset> <count> <out>): an unsigned little-endian number of 1 to 4
# bytes.
function(hex_uint_le hexvar offset count out)
  hex_digits(${hexvar} "${offset}" ${count} digits)
  set(swapped "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    math(EXPR at "(${last} - ${i}) * 2")
    string(SUBSTRING "${digits}" ${at} 2 pair)
    string(APPEND swapped "${pair}")
  endforeach()
  math(EXPR value "0x${swapped}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(hex_s32le hexvar offset out)
  hex_uint_le(${hexvar} "${offset}" 4 value)
  if(value GREATER_EQUAL 2147483648)
    math(EXPR value "${value} - 4294967296")
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()
