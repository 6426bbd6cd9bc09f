# The day of the sources, for the release date the package metadata names: the time in
# SOURCE_DATE_EPOCH when the environment sets it (scripts/release sets the commit's), else the
# time of the commit checked out here, else today. Worked out when the build is configured.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE tesavor_git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # Only this tree's own history counts, not that of a repository around an exported copy.
    if(tesavor_git_top AND tesavor_git_top STREQUAL PROJECT_SOURCE_DIR)
      execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                      OUTPUT_VARIABLE tesavor_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
    endif()
  endif()
endif()
if(tesavor_commit_time)
  set(ENV{SOURCE_DATE_EPOCH} "${tesavor_commit_time}")
  string(TIMESTAMP TESAVOR_RELEASE_DATE "%Y-%m-%d" UTC)
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP TESAVOR_RELEASE_DATE "%Y-%m-%d" UTC)  # honours SOURCE_DATE_EPOCH
endif()
