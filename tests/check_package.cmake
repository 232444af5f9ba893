# Builds the Debian package and checks that it holds the programs, their
# manual pages and the World Magnetic Model.
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB packages ${OUT}/vantorel_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT}, found: ${packages}")
endif()
execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents)
foreach(path ./usr/bin/vantorel ./usr/bin/vantorel-navlog ./usr/bin/vantorel-legs
             ./usr/share/man/man1/vantorel.1 ./usr/share/man/man1/vantorel-navlog.1
             ./usr/share/man/man1/vantorel-legs.1 ./usr/share/vantorel/magnetic/wmm2025.wmm
             ./usr/share/vantorel/magnetic/wmm2025.wmm.cof)
  if(NOT contents MATCHES "${path}(.gz)?\n")
    message(FATAL_ERROR "${path} is not in the package:\n${contents}")
  endif()
endforeach()
