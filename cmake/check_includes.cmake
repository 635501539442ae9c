# Fails when a source of one stage includes a header of a stage it does not depend on, or
# a header of the PDF library when the stage may not use it.
#   -D STAGE=<folder> -D ALLOWED=<folders> -D SOURCES=<files> -D STAMP=<file>
#   -D PDF_LIBRARY=<the library's include folders; empty where the stage may use it>
# lists joined by |. The project's folders are the stage folders below; includes of anything
# else (system, Qt, the tests' own headers) are not checked.
cmake_minimum_required(VERSION 3.25)
set(project_folders TK PDFR conv rtf/model rtf/layout rtf/writing rtf/collection agent GUI2 wizard)
string(REPLACE "|" ";" ALLOWED "${ALLOWED}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
string(REPLACE "|" ";" PDF_LIBRARY "${PDF_LIBRARY}")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" system_includes REGEX "^#include <")
  foreach(line IN LISTS system_includes)
    string(REGEX REPLACE "^#include <([^>]*)>.*" "\\1" header "${line}")
    foreach(folder IN LISTS PDF_LIBRARY)
      if(EXISTS "${folder}/${header}")
        message(FATAL_ERROR "${source}: ${line}: only PDFR, conv and rtf/collection may include the PDF library")
      endif()
    endforeach()
  endforeach()
  file(STRINGS "${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]*)/[^/\"]*\".*" "\\1" folder "${line}")
    if(folder IN_LIST project_folders AND NOT folder STREQUAL STAGE AND NOT folder IN_LIST ALLOWED)
      message(FATAL_ERROR "${source}: ${line}: ${STAGE} may include only from ${STAGE};${ALLOWED}")
    endif()
  endforeach()
endforeach()
file(TOUCH "${STAMP}")
