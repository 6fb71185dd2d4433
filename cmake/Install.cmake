# `cmake --install` lays the game out as a Linux desktop expects; the program finds its assets at
# ../share/velmora/assets from its own folder, so bin/ and share/ keep these fixed names.
install(TARGETS velmora RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/velmora/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velmora.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velmora.png DESTINATION share/icons/hicolor/256x256/apps)

# `cpack -G DEB` (./build.sh package): the linked libraries' packages come from dpkg-shlibdeps, so the
# package depends on runtime libraries only; the font and the GL driver are loaded at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Top-down stealth-action game: move only when no one is looking")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0")
include(CPack)
