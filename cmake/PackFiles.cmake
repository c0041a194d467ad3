# quillon_pack_files(TARGET name SYMBOL fn BASE_DIR dir [STRIP_EXTENSION] [PLAIN key...] FILES f...)
# Packs the files with quillon-pack into a static library defining
# `const quillon::pack::PackedStore& quillon::pack::generated::<fn>()`; the files whose keys
# PLAIN names are stored uncompressed.
function(quillon_pack_files)
  cmake_parse_arguments(ARG "STRIP_EXTENSION" "TARGET;SYMBOL;BASE_DIR" "FILES;PLAIN" ${ARGN})
  set(list_file "${CMAKE_BINARY_DIR}/generated/${ARG_SYMBOL}.files")
  set(output "${CMAKE_BINARY_DIR}/generated/${ARG_SYMBOL}.cpp")
  list(JOIN ARG_FILES "\n" list_text)
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "${list_text}\n" @ONLY)
  set(extra)
  if(ARG_STRIP_EXTENSION)
    set(extra --strip-extension)
  endif()
  foreach(key IN LISTS ARG_PLAIN)
    list(APPEND extra --plain "${key}")
  endforeach()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND quillon-pack --output "${output}" --symbol ${ARG_SYMBOL}
            --base "${ARG_BASE_DIR}" --list "${list_file}" ${extra}
    DEPENDS quillon-pack "${list_file}" ${ARG_FILES}
    COMMENT "Packing ${ARG_SYMBOL}"
    VERBATIM)
  add_library(${ARG_TARGET} STATIC "${output}")
  target_link_libraries(${ARG_TARGET} PUBLIC quillon_pack)
  # The packed bytes are one long string literal, longer than the standard's minimum for them.
  target_compile_options(${ARG_TARGET} PRIVATE -Wno-overlength-strings)
endfunction()
