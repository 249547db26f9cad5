# Lays out the web site: the page's files, the asset pack (with the fonts under the names the game
# asks for), the pack as one file (assets/pack.bin) and assets/manifest.json, which lists every
# file of the pack with its size and place in pack.bin, and the program's size, so that the page
# can show how much of the download is done.
file(REMOVE_RECURSE ${SITE}/assets)
file(MAKE_DIRECTORY ${SITE}/assets)
foreach(page IN LISTS PAGE)
  file(COPY ${page} DESTINATION ${SITE})
endforeach()
# The generator's own bookkeeping (dot files) stays out.
file(GLOB pack RELATIVE ${ASSETS} ${ASSETS}/[!.]*)
foreach(name IN LISTS pack)
  if(NOT IS_DIRECTORY ${ASSETS}/${name})
    file(COPY ${ASSETS}/${name} DESTINATION ${SITE}/assets)
  endif()
endforeach()
foreach(font IN LISTS FONTS)
  string(REPLACE "=" ";" pair ${font})
  list(GET pair 0 name)
  list(GET pair 1 file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "font ${file} for ${name} is not installed (tools/ensure-packages.sh)")
  endif()
  file(COPY_FILE ${file} ${SITE}/assets/${name})
endforeach()

file(GLOB files RELATIVE ${SITE}/assets ${SITE}/assets/*)
list(SORT files)
# The whole pack also as one file, the files end to end in the manifest's order: one download
# instead of hundreds. The files stay beside it for a page whose pack download fails.
set(paths "")
set(entries "")
set(offset 0)
foreach(name IN LISTS files)
  file(SIZE ${SITE}/assets/${name} size)
  list(APPEND paths ${SITE}/assets/${name})
  string(REPLACE "\\" "\\\\" quoted "${name}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  list(APPEND entries "    {\"name\": \"${quoted}\", \"size\": ${size}, \"offset\": ${offset}}")
  math(EXPR offset "${offset} + ${size}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${paths} OUTPUT_FILE ${SITE}/assets/pack.bin
                RESULT_VARIABLE catenated)
file(SIZE ${SITE}/assets/pack.bin packed)
if(NOT catenated EQUAL 0 OR NOT packed EQUAL offset)
  message(FATAL_ERROR "could not write ${SITE}/assets/pack.bin (${packed} of ${offset} bytes)")
endif()
list(JOIN entries ",\n" body)
file(SIZE ${SITE}/lintleaf.wasm wasm)
file(WRITE ${SITE}/assets/manifest.json
     "{\n  \"program\": {\"name\": \"lintleaf.wasm\", \"size\": ${wasm}},\n"
     "  \"pack\": {\"name\": \"assets/pack.bin\", \"size\": ${packed}},\n"
     "  \"files\": [\n${body}\n  ]\n}\n")
file(TOUCH ${STAMP})
