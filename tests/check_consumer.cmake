# Installs into a fresh prefix, then builds and runs a project of its own
# against the installed package.
file(REMOVE_RECURSE ${PREFIX} ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${status}")
endif()
foreach(path bin/vantorel share/man/man1/vantorel.1 include/vantorel/nav/wind_triangle.hpp
             lib/cmake/vantorel/vantorelConfig.cmake)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# The installed vantorel-legs finds its magnetic model beside itself, in
# whatever prefix.
if(EXISTS ${PREFIX}/bin/vantorel-legs)
  file(WRITE ${WORK}/route.csv "name,lat,lon\nA,50,8\nB,51,8\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VANTOREL_MAGNETIC_PATH
                          --unset=GEOGRAPHICLIB_MAGNETIC_PATH
                          ${PREFIX}/bin/vantorel-legs --var wmm --time 2026-07-01 ${WORK}/route.csv
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output MATCHES "^from,name,tc,dist_nm,var\nA,B,0,[0-9.]+,[0-9]+[.][0-9][EW]\n$")
    message(FATAL_ERROR "the installed vantorel-legs --var wmm gave (status ${status}): ${output}${errors}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -DCMAKE_PREFIX_PATH=${PREFIX}
                        -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the consumer failed:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the consumer failed:\n${log}")
endif()
execute_process(COMMAND ${WORK}/consumer OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output STREQUAL "348.463 97.9796 20.412 16:32 270\n")
  message(FATAL_ERROR "the consumer printed (status ${status}): ${output}")
endif()
