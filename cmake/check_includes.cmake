# Fails when a source of one stage includes a header of a stage it does not depend on.
#   -D STAGE=<folder> -D ALLOWED=<folders> -D SOURCES=<files> -D STAMP=<file>, lists joined by |
# The project's folders are the stage folders below; includes of anything else (system,
# Poppler, the tests' own headers) are not checked.
cmake_minimum_required(VERSION 3.25)
set(project_folders TK PDFR conv rtf/model rtf/layout rtf/writing rtf/collection agent GUI2 wizard)
string(REPLACE "|" ";" ALLOWED "${ALLOWED}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]*)/[^/\"]*\".*" "\\1" folder "${line}")
    if(folder IN_LIST project_folders AND NOT folder STREQUAL STAGE AND NOT folder IN_LIST ALLOWED)
      message(FATAL_ERROR "${source}: ${line}: ${STAGE} may include only from ${STAGE};${ALLOWED}")
    endif()
  endforeach()
endforeach()
file(TOUCH "${STAMP}")
