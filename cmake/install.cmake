# What `cmake --install` puts where, and the Debian package CPack makes of it. The programs are installed
# at the end of the top-level file, so that every tool's directory has been read and only the programs this
# build has are installed.
include(GNUInstallDirs)

set(ZYN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zynforge)
set(ZYN_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Manual pages are installed compressed, as man finds them and as a Debian package must hold them. gzip -n
# leaves the time stamp out, so the same page always gives the same bytes.
file(GLOB ZYN_MANUAL_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1 ${CMAKE_SOURCE_DIR}/tools/*/*.1)
set(ZYN_COMPRESSED_PAGES)
foreach(page ${ZYN_MANUAL_PAGES})
  get_filename_component(name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9 -n -c ${page} > ${compressed}
                     DEPENDS ${page} VERBATIM)
  list(APPEND ZYN_COMPRESSED_PAGES ${compressed})
endforeach()

# The Debian change log, made from the version kept in project() above.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/packaging/changelog
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)

# `make install` and `make package` build only what is installed (the target below), not the tests too.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Everything `make install` and `make package` need built, and nothing more (not the tests).
add_custom_target(installables ALL DEPENDS ${ZYN_COMPRESSED_PAGES} ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

install(FILES ${ZYN_COMPRESSED_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/language.md docs/zyndump.schema.json packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${ZYN_DOC_DIR})
install(FILES examples/BRACKEN.ZYN examples/world.inc examples/people.inc examples/ZYN.STD
        DESTINATION ${ZYN_DOC_DIR}/examples)
install(FILES packaging/completion/zynforge packaging/completion/zyndump DESTINATION ${ZYN_COMPLETION_DIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/editors)
  install(DIRECTORY editors/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zynforge/editors)
endif()

function(zyn_install_programs)
  foreach(program zynforge zyndump zyn-lsp)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
      add_dependencies(installables ${program})
    endif()
  endforeach()
  # A language server is started by the editor with the game's folder, so it gets a completion only when
  # it is there to be run by hand.
  if(TARGET zyn-lsp AND EXISTS ${CMAKE_SOURCE_DIR}/packaging/completion/zyn-lsp)
    install(FILES packaging/completion/zyn-lsp DESTINATION ${ZYN_COMPLETION_DIR})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zyn_install_programs)

# The Debian package: `make package` runs cpack in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zynforge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZYNFORGE maintainers <maintainers@zynforge.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compiler for the ZYN text-adventure language")
# Debian wraps nothing: the lines of the long description stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "ZYNFORGE compiles a text adventure written in the ZYN game language into
the data files that the DOS run-time ZYNPLAY loads and plays. The package
holds the compiler zynforge, the inspector zyndump, which shows a finished
game as text, JSON, a Graphviz room map or one HTML page, the language
server zyn-lsp for editors (with editor files for VS Code, Vim and Neovim),
their manual pages, the language reference, an example game and the bash
completion.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# zyndump draws the room map of its HTML page with Graphviz's dot; without it the page has no map.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS graphviz)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
