# What cmake --install puts where, the CMake package for find_package, and
# the Debian package.
#
#   program:     bin/vantorel, bin/vantorel-navlog, bin/vantorel-legs (where
#                it is built) and its World Magnetic Model in
#                share/vantorel/magnetic, and their manual pages
#   development: the navigation library, its headers under include/vantorel/nav,
#                and lib/cmake/vantorel for find_package(vantorel)
include(CMakePackageConfigHelpers)

set(programs vantorel vantorel-navlog)
if(TARGET vantorel-legs)
  list(APPEND programs vantorel-legs)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
if(TARGET vantorel-navlog-card)
  # Run by vantorel-navlog --format pdf, never by hand: found at
  # bin/../libexec/vantorel whatever the prefix.
  install(TARGETS vantorel-navlog-card RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vantorel
          COMPONENT program)
endif()
if(TARGET vantorel-legs-terrain)
  # Run by vantorel-legs for --terrain, --winds and fetching, found the
  # same way.
  install(TARGETS vantorel-legs-terrain vantorel-legs-forecast vantorel-legs-fetch
          RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vantorel COMPONENT program)
endif()
if(TARGET vantorel-legs)
  # The World Magnetic Model, which vantorel-legs finds at
  # bin/../share/vantorel/magnetic whatever the prefix.
  install(FILES data/magnetic/wmm2025.wmm data/magnetic/wmm2025.wmm.cof
          DESTINATION ${CMAKE_INSTALL_DATADIR}/vantorel/magnetic COMPONENT program)
endif()
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vantorel)
foreach(page ${programs})
  # The route programs' OPTIONS sections are made from their options.txt.
  string(REGEX REPLACE "^vantorel-?" "" folder "${page}")
  set(OPTIONS "${vantorel_${folder}_options_roff}")
  configure_file(man/${page}.1.in ${PROJECT_BINARY_DIR}/${page}.1 @ONLY)
  if(VANTOREL_DEBIAN_LAYOUT)
    # Debian ships manual pages compressed, reproducibly (no name or time).
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${page}.1.gz
      COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/${page}.1 > ${PROJECT_BINARY_DIR}/${page}.1.gz
      DEPENDS ${PROJECT_BINARY_DIR}/${page}.1 VERBATIM)
    list(APPEND compressed ${PROJECT_BINARY_DIR}/${page}.1.gz)
    install(FILES ${PROJECT_BINARY_DIR}/${page}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  else()
    install(FILES ${PROJECT_BINARY_DIR}/${page}.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  endif()
endforeach()
if(VANTOREL_DEBIAN_LAYOUT)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
            > ${PROJECT_BINARY_DIR}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog VERBATIM)
  add_custom_target(debian_documents ALL DEPENDS ${compressed} ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES packaging/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${doc_dir} COMPONENT program)
else()
  install(FILES LICENSE DESTINATION ${doc_dir} COMPONENT program)
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vantorel)
install(TARGETS vantorel_nav EXPORT vantorelTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES src/nav/precision.hpp src/nav/extended.hpp src/nav/bearing.hpp src/nav/wind_triangle.hpp
              src/nav/trip.hpp src/nav/leg_figures.hpp src/nav/route.hpp src/nav/atmosphere.hpp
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

# cpack -G DEB: the programs, their manual pages, the copyright and the
# changelog.  scripts/package builds it the way Debian expects (dynamically
# linked, hardened, VANTOREL_DEBIAN_LAYOUT) and checks it with lintian.
set(CPACK_PACKAGE_NAME vantorel)
set(CPACK_PACKAGE_VENDOR "The Vantorel developers")
set(CPACK_PACKAGE_CONTACT "The Vantorel developers <noreply@vantorel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "heading, groundspeed, fuel and E.T.A. for flights through wind")
set(CPACK_PACKAGE_DESCRIPTION
    "vantorel is a console calculator for one leg of a flight through moving
air: from the course, the cruising speed and the wind it gives the heading
to steer and the groundspeed, and on request the fuel required, the time
taken and the estimated time of arrival.
.
vantorel-navlog writes the navigation log of a whole route from a CSV table
of legs, as text, CSV, JSON or a PDF kneeboard card; vantorel-legs makes
that table from a GPX
file, a Garmin flight plan, a flight simulator's plan or a list of
waypoints, with courses and distances on the WGS84 ellipsoid, each leg's
magnetic variation from the World Magnetic Model, and its wind and
temperature from a GRIB forecast.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantorel)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};vantorel;program;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ecCodes reads its definitions at run time, and the card's text is set in
# DejaVu Sans Condensed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libeccodes-data, fonts-dejavu-extra")
set(CPACK_STRIP_FILES ON)
include(CPack)
