# Copies the page's files into SITE (the page, its loader, style and script each a file of its
# own, so that a strict Content-Security-Policy allows them; the manifest with the version,
# TESAVOR_DISPLAY_VERSION, filled in), draws the app's first frame into the page and its style
# (first-frame.mjs, run by NODE), and writes the service worker, whose cache is named after the
# files' contents, so that a changed page replaces the old one in the cache.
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

# The main window as the app makes it, in the page before any script runs.
execute_process(
  COMMAND "${NODE}" "${SOURCE}/first-frame.mjs" "${app_dir}/${app_name}.js" "${app_dir}/${app_name}.wasm"
          "${SITE}/index.html" "${SITE}/tesavor.css"
  RESULT_VARIABLE first_frame_result)
if(NOT first_frame_result EQUAL 0)
  message(FATAL_ERROR "first-frame.mjs could not draw the first frame into index.html")
endif()

# Each file of the page and when the service worker keeps it: the page's own files and the
# favicon the browser shows (the SVG one) always, the pictures of one density with the page
# shown at it (the drawing and the About window's icon), the rest once the browser asks for it.
set(files
  "./:index.html:page" "boot.js:boot.js:page" "tesavor.css:tesavor.css:page"
  "${app_name}.js:${app_name}.js:page" "${app_name}.wasm:${app_name}.wasm:page"
  "capacitor.gif:capacitor.gif:1x" "icon-32.png:icon-32.png:1x"
  "capacitor@2x.png:capacitor@2x.png:2x" "icon-64.png:icon-64.png:2x"
  "icon.svg:icon.svg:page" "manifest.webmanifest:manifest.webmanifest:used"
  "icon-256.png:icon-256.png:used")
set(digests "")
set(list "")
foreach(entry IN LISTS files)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 path)
  list(GET entry 1 file)
  list(GET entry 2 keep)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${digest}")
  string(APPEND list "  { Path: '${path}', Sha256: '${digest}', Keep: '${keep}' },\n")
endforeach()
file(SHA256 "${SOURCE}/sw.js.in" digest)
string(SHA256 version "${digests}${digest}")
string(SUBSTRING "${version}" 0 16 TESAVOR_SITE_VERSION)
set(TESAVOR_SITE_FILES "${list}")
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)
