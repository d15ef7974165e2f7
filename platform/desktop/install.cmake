# The desktop install (cmake --install build --prefix PREFIX) and its Debian package (cpack -G DEB
# in the build folder): the program in bin/, the assets in share/ninecells/, where the program
# looks for them from its own path, and the menu entry, icons and AppStream file the desktop
# reads. The icons are drawn from the heroine's sprite by tools/art/make_icons.py at build time.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(NC_APP_ID org.example.ninecells)
set(NC_DESKTOP_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(NC_ICON_DIR "${PROJECT_BINARY_DIR}/icons/hicolor")
set(NC_ICONS)
foreach(size 16 32 48 64 128 256 512)
  list(APPEND NC_ICONS "${NC_ICON_DIR}/${size}x${size}/apps/${NC_APP_ID}.png")
endforeach()
add_custom_command(
  OUTPUT ${NC_ICONS}
  COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/art/make_icons.py" --hicolor
          "${NC_ICON_DIR}"
  DEPENDS "${PROJECT_SOURCE_DIR}/tools/art/make_icons.py" "${PROJECT_SOURCE_DIR}/tools/art/pixelart.py"
          "${PROJECT_SOURCE_DIR}/assets/sprites/creatures.txt"
  COMMENT "Drawing the icons from the heroine's sprite"
  VERBATIM)
add_custom_target(nc_icons ALL DEPENDS ${NC_ICONS})
configure_file("${NC_DESKTOP_DIR}/${NC_APP_ID}.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/${NC_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS ninecells RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION ${CMAKE_INSTALL_DATADIR}/ninecells
        PATTERN "README.md" EXCLUDE)
install(FILES "${NC_DESKTOP_DIR}/${NC_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PROJECT_BINARY_DIR}/${NC_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${NC_ICON_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The Debian package: ninecells_VERSION_amd64.deb, depending on the shared libraries the program
# links (found by dpkg-shlibdeps), the program stripped of its debugging information.
set(CPACK_PACKAGE_NAME ninecells)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The ninecells developers")
set(CPACK_PACKAGE_CONTACT "The ninecells developers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "swipe puzzle game in a small dungeon")
set(CPACK_PACKAGE_DESCRIPTION "Steer a heroine one cell per move across a dungeon nine cells \
wide to its exit, past monsters that take their turn after each of her moves; 120 levels and a \
hard mode.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ninecells)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/ninecells/")
include(CPack)
