# Builds whose bytes do not depend on the folder they were made in: with TESAVOR_REPRODUCIBLE
# (the release presets) the compilers write the source folder as "." wherever a path reaches
# the output (debug information, __FILE__), so two folders give the same files.
option(TESAVOR_REPRODUCIBLE "Write the source folder as '.' into what the compilers produce" OFF)
if(TESAVOR_REPRODUCIBLE)
  # The build folders lie inside the source folder, so one mapping covers them too.
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()
