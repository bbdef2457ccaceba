# Shared part of the MinGW-w64 cross toolchains; the per-target files set
# SONDRIK_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR before including it.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${SONDRIK_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SONDRIK_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${SONDRIK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SONDRIK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The program file must run on a bare Windows: link libgcc and libstdc++ in
# rather than depending on MinGW's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
