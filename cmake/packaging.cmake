# Installing the two programs like any Debian program, and the Debian package made by
# `cpack -G DEB` from a configured and built tree.
include(GNUInstallDirs)

# Manual pages get the version and are installed compressed, as Debian keeps them.
function(fv_man_page source)
  get_filename_component(name ${source} NAME)
  set(versioned ${CMAKE_BINARY_DIR}/man/${name})
  configure_file(${source} ${versioned} @ONLY)
  set(compressed ${versioned}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND sh -c "gzip -9nc '${versioned}' > '${compressed}'"
    DEPENDS ${versioned}
    VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS FVAGENT fvwizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/wizard/help/fvwizard.html DESTINATION ${CMAKE_INSTALL_DATADIR}/folivert)
install(FILES ${CMAKE_SOURCE_DIR}/wizard/fvwizard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/wizard/pictures/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME fvwizard.svg)
fv_man_page(${CMAKE_SOURCE_DIR}/agent/FVAGENT.1)
fv_man_page(${CMAKE_SOURCE_DIR}/wizard/fvwizard.1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME folivert)
set(CPACK_PACKAGE_VENDOR Tessaly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(FV_PACKAGE_MAINTAINER "Folivert developers <support@tessaly.example>" CACHE STRING "The package's Maintainer field; whoever builds the package sets their own")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FV_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tessaly.example/folivert")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "PDF to Word converter - PDF-in-Word-Umwandlung
Folivert converts PDF documents into editable Word documents (RTF, saved as
.doc): text in reading order with its fonts, colours, underlines and links,
columns, tables and the pages' graphics. FVAGENT converts from the command
line, the wizard fvwizard step by step.
.
Folivert wandelt PDF-Dokumente in bearbeitbare Word-Dokumente um (RTF, als
.doc gespeichert): Text in Lesereihenfolge mit Schriften, Farben,
Unterstreichungen und Verweisen, Spalten, Tabellen und den Grafiken der
Seiten. FVAGENT arbeitet auf der Kommandozeile, der Assistent fvwizard
Schritt für Schritt.")
# The libraries come from the programs; the fonts the width measurement needs and the
# picture plugin the wizard draws its pictures with are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "poppler-data, fonts-liberation, fonts-urw-base35, fonts-dejavu-core, fonts-crosextra-carlito, fonts-crosextra-caladea, libqt6svg6, qt6-translations-l10n")
# The Tesseract library comes through the shared-library dependencies; its German and English
# data are what --ocr reads by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libreoffice-writer | abiword, tesseract-ocr-deu, tesseract-ocr-eng")
include(CPack)
