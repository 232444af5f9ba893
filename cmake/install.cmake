# What cmake --install puts where, the CMake package for find_package, and
# the Debian package.
#
#   program:     bin/vantorel, share/man/man1/vantorel.1
#   development: the navigation library, its headers under include/vantorel/nav,
#                and lib/cmake/vantorel for find_package(vantorel)
include(CMakePackageConfigHelpers)

configure_file(man/vantorel.1.in ${PROJECT_BINARY_DIR}/vantorel.1 @ONLY)
install(TARGETS vantorel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/vantorel.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vantorel)
install(TARGETS vantorel_nav EXPORT vantorelTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES src/nav/precision.hpp src/nav/extended.hpp src/nav/bearing.hpp src/nav/wind_triangle.hpp
              src/nav/trip.hpp src/nav/route.hpp
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantorel/nav COMPONENT development)
install(EXPORT vantorelTargets NAMESPACE vantorel:: DESTINATION ${package_dir}
        COMPONENT development)
configure_package_config_file(cmake/vantorelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vantorelConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vantorelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vantorelConfig.cmake
              ${PROJECT_BINARY_DIR}/vantorelConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT development)

# cpack -G DEB: the program and its manual page.
set(CPACK_PACKAGE_NAME vantorel)
set(CPACK_PACKAGE_VENDOR "Vantorel")
set(CPACK_PACKAGE_CONTACT "Vantorel developers <vantorel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "heading, groundspeed, fuel and E.T.A. for one leg of a flight")
set(CPACK_PACKAGE_DESCRIPTION
    "A console calculator for one leg of a flight through moving air: from the course, the cruising speed and the wind it gives the heading to steer and the groundspeed, and on request the fuel required, the time taken and the estimated time of arrival.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantorel)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};vantorel;program;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
