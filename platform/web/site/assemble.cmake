# Copies the page's files into SITE (the page, its loader, style and script each a file of its
# own, so that a strict Content-Security-Policy allows them; the manifest with the version,
# TESAVOR_DISPLAY_VERSION, filled in), and writes the service worker, whose cache is named
# after the files' contents, so that a changed page replaces the old one in the cache.
get_filename_component(app_dir "${APP}" DIRECTORY)
get_filename_component(app_name "${APP}" NAME_WE)
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")
configure_file("${SOURCE}/manifest.webmanifest" "${SITE}/manifest.webmanifest" @ONLY)
file(COPY "${app_dir}/${app_name}.wasm"
          "${RESOURCES}/capacitor.gif" "${RESOURCES}/capacitor@2x.png"
     DESTINATION "${SITE}")
file(COPY_FILE "${RESOURCES}/icon.svg" "${SITE}/icon.svg")
file(COPY_FILE "${RESOURCES}/hicolor/32x32/apps/tesavor.png" "${SITE}/icon-32.png")
file(COPY_FILE "${RESOURCES}/hicolor/64x64/apps/tesavor.png" "${SITE}/icon-64.png")
file(COPY_FILE "${RESOURCES}/hicolor/256x256/apps/tesavor.png" "${SITE}/icon-256.png")

file(COPY "${SOURCE}/index.html" "${SOURCE}/boot.js" "${SOURCE}/tesavor.css" "${app_dir}/${app_name}.js"
     DESTINATION "${SITE}")

set(files "./" index.html boot.js tesavor.css ${app_name}.js manifest.webmanifest ${app_name}.wasm capacitor.gif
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
