# Cross build of the 64-bit Windows program file with MinGW-w64; this one can
# also run under Wine on the build machine.
set(SONDRIK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
