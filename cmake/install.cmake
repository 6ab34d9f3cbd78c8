# Installation and the Debian package: the programs in bin/, the shipped files
# in share/orbilo/ (found relative to the executable at run time), the desktop
# entry and its icon.
include(GNUInstallDirs)

foreach(program orbilo orbilo-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

file(GLOB shipped_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
install(FILES ${shipped_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/orbilo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orbilo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orbilo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbilo)

# Manual pages, made from the programs' own --help texts after they are built.
if(TARGET orbilo AND TARGET orbilo-cli)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  file(GLOB man_templates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/*.1.in)
  add_custom_command(OUTPUT ${man_dir}/orbilo.1.gz ${man_dir}/orbilo-cli.1.gz
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make_manpages.sh $<TARGET_FILE:orbilo> $<TARGET_FILE:orbilo-cli>
            ${CMAKE_SOURCE_DIR}/packaging/man ${man_dir}
    DEPENDS orbilo orbilo-cli ${CMAKE_SOURCE_DIR}/tools/make_manpages.sh ${man_templates})
  add_custom_target(orbilo_manpages ALL DEPENDS ${man_dir}/orbilo.1.gz ${man_dir}/orbilo-cli.1.gz)
  install(FILES ${man_dir}/orbilo.1.gz ${man_dir}/orbilo-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Real-time satellite tracker and pass predictor")
set(CPACK_PACKAGE_CONTACT "Orbilo+ developers <orbilo@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries stripped binaries; the build tree keeps its debug information.
set(CPACK_STRIP_FILES ON)
include(CPack)

if(TARGET orbilo AND NOT ORBILO_FUZZ)
  find_program(DPKG_DEB dpkg-deb)
  if(DPKG_DEB)
    add_test(NAME debian_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/check_package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(debian_package PROPERTIES TIMEOUT 600)
  endif()
endif()
