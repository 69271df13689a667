# Installing the game as a desktop application (binary, desktop entry, icons, AppStream metadata) and packing
# it as a Debian package with `cpack -G DEB`.
include(GNUInstallDirs)
set(TW_APP_ID org.cubewright.TibbitWendle)

install(TARGETS tibbitwendle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${TW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${TW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${TW_ICON_SIZES})
    install(FILES ${TW_ICON_DIR}/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TW_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME tibbitwendle)
set(CPACK_PACKAGE_VENDOR Cubewright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cubewright TibbitWendle: an isometric arcade-adventure")
set(CPACK_PACKAGE_CONTACT "Cubewright <games@cubewright.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binary links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
