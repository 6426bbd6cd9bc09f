# Copies the page's files into SITE, with the page script inside index.html, and writes the
# service worker, whose cache is named after the files' contents, so that a changed page
# replaces the old one in the cache.
get_filename_component(app_dir "${APP}" DIRECTORY)
get_filename_component(app_name "${APP}" NAME_WE)
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")
file(COPY "${SOURCE}/manifest.webmanifest" "${app_dir}/${app_name}.wasm"
          "${RESOURCES}/capacitor.gif" "${RESOURCES}/capacitor@2x.png"
     DESTINATION "${SITE}")
file(COPY_FILE "${RESOURCES}/icon.svg" "${SITE}/icon.svg")
file(COPY_FILE "${RESOURCES}/hicolor/32x32/apps/tesavor.png" "${SITE}/icon-32.png")
file(COPY_FILE "${RESOURCES}/hicolor/64x64/apps/tesavor.png" "${SITE}/icon-64.png")
file(COPY_FILE "${RESOURCES}/hicolor/256x256/apps/tesavor.png" "${SITE}/icon-256.png")

# The page script goes inside index.html: one request less before the first frame.
file(READ "${SOURCE}/index.html" page)
file(READ "${app_dir}/${app_name}.js" script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${app_name}.js holds '</script', which would end the inline script early")
endif()
set(marker "<script src=\"${app_name}.js\"></script>")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "index.html has no ${marker} to put the script in place of")
endif()
string(REPLACE "${marker}" "<script>${script}</script>" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

set(files "./" index.html manifest.webmanifest ${app_name}.wasm capacitor.gif
          capacitor@2x.png icon.svg icon-32.png icon-64.png icon-256.png)
set(digests "")
set(list "")
foreach(file IN LISTS files)
  if(NOT file STREQUAL "./")
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${digest}")
  endif()
  string(APPEND list "  '${file}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 TESAVOR_SITE_VERSION)
set(TESAVOR_SITE_FILES "${list}")
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)
