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
include(CPack)

if(TARGET orbilo AND NOT ORBILO_FUZZ)
  find_program(DPKG_DEB dpkg-deb)
  if(DPKG_DEB)
    add_test(NAME debian_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/check_package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(debian_package PROPERTIES TIMEOUT 600)
  endif()
endif()
