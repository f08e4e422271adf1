# The Debian package (cpack -G DEB in a build folder; scripts/package builds it from a Release
# build). Its dependencies are read from the shared libraries the executables link.

# The documentation: Debian's copyright file, the changelog and the manual page, compressed as
# Debian's tools expect (no name or time stamp, so the bytes depend on the text alone).
set(QUILLFERN_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/debian/changelog.gz)
set(QUILLFERN_MANPAGE_GZ ${CMAKE_BINARY_DIR}/debian/Quillfern.1.gz)
foreach(pair IN ITEMS "debian/changelog|${QUILLFERN_CHANGELOG_GZ}" "man/Quillfern.1|${QUILLFERN_MANPAGE_GZ}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/assets/${from} > ${to}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${from} VERBATIM)
endforeach()
add_custom_target(quillfern_docs ALL DEPENDS ${QUILLFERN_CHANGELOG_GZ} ${QUILLFERN_MANPAGE_GZ})
install(FILES ${CMAKE_SOURCE_DIR}/assets/debian/copyright ${QUILLFERN_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillfern)
install(FILES ${QUILLFERN_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillfern)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillfern developers")
set(CPACK_PACKAGE_CONTACT "The Quillfern developers <maintainers@quillfern.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop organizer docked at a screen edge")
# The synopsis is the summary above; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quillfern keeps shortcuts to files, folders, web addresses and commands in
containers on a workspace that docks at the left, right or top edge of the
screen and slides into view when the pointer rests on its strip. Containers
carry notes, tags and colours; the workspace holds pictures, reminders with
alarms and RSS, RDF and Atom feed containers. A tray icon and the global
hotkey Win+S show and hide it. It runs on X11 (XWayland on Wayland).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUILLFERN_HOME_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QUILLFERN_SHARED_LIBS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src)
endif()
# Loaded by Qt at run time, so no linked library names them: the X11 platform plugin, and
# what plays the sounds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
