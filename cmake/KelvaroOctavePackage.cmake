# The Octave package kelvaro-<version>.tar.gz in the top of the build folder
# (target octave_package): DESCRIPTION, COPYING, INDEX and NEWS, the demo's
# helper in inst/, and in src/ a copy of the module's sources with the
# Makefile that pkg install runs. It needs no Octave to be made.
set(_kelvaro_package kelvaro-${PROJECT_VERSION})
set(_kelvaro_package_root ${CMAKE_BINARY_DIR}/octave_package)
set(_kelvaro_stage ${_kelvaro_package_root}/${_kelvaro_package})
set(KELVARO_OCTAVE_PACKAGE ${CMAKE_BINARY_DIR}/${_kelvaro_package}.tar.gz)
set(_kelvaro_package_sources ${PROJECT_SOURCE_DIR}/src/octave/package)

string(TIMESTAMP KELVARO_PACKAGE_DATE "%Y-%m-%d" UTC)
configure_file(${_kelvaro_package_sources}/DESCRIPTION.in
  ${_kelvaro_package_root}/DESCRIPTION @ONLY)
configure_file(${_kelvaro_package_sources}/NEWS
  ${_kelvaro_package_root}/NEWS @ONLY)

file(GLOB _kelvaro_series_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/series/*.h ${PROJECT_SOURCE_DIR}/src/series/*.cpp)
file(GLOB _kelvaro_distribution_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/distribution/*.h ${PROJECT_SOURCE_DIR}/src/distribution/*.cpp)
file(GLOB _kelvaro_elementary_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/elementary/*.h
  ${PROJECT_SOURCE_DIR}/src/elementary/*.cpp)
set(_kelvaro_host_files)
foreach(file argument_checks.cpp argument_checks.h mex_function.cpp mex_api.h
    mex_array_api.h refusals.h)
  list(APPEND _kelvaro_host_files ${PROJECT_SOURCE_DIR}/src/host/${file})
endforeach()
set(_kelvaro_octave_files)
foreach(file kelvaro.m octave_abi.cpp exports.map distribution_inputs.h
    distribution_inputs.cpp kelvaro_ncx2pdf.m ncx2pdf_gateway.cpp
    kelvaro_ncx2cdf.m ncx2cdf_gateway.cpp kelvaro_ncx2inv.m
    ncx2inv_gateway.cpp)
  list(APPEND _kelvaro_octave_files ${PROJECT_SOURCE_DIR}/src/octave/${file})
endforeach()
set(_kelvaro_top_files ${_kelvaro_package_root}/DESCRIPTION
  ${_kelvaro_package_root}/NEWS ${_kelvaro_package_sources}/INDEX)

add_custom_command(OUTPUT ${KELVARO_OCTAVE_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_kelvaro_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_kelvaro_stage}/inst
          ${_kelvaro_stage}/src/elementary ${_kelvaro_stage}/src/series
          ${_kelvaro_stage}/src/distribution
          ${_kelvaro_stage}/src/host
          ${_kelvaro_stage}/src/octave
  COMMAND ${CMAKE_COMMAND} -E copy ${_kelvaro_top_files} ${_kelvaro_stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE
          ${_kelvaro_stage}/COPYING
  COMMAND ${CMAKE_COMMAND} -E copy
          ${PROJECT_SOURCE_DIR}/examples/ncx2_bessel_density.m
          ${_kelvaro_stage}/inst
  COMMAND ${CMAKE_COMMAND} -E copy ${_kelvaro_package_sources}/Makefile
          ${_kelvaro_stage}/src
  COMMAND ${CMAKE_COMMAND} -E copy ${_kelvaro_elementary_files}
          ${_kelvaro_stage}/src/elementary
  COMMAND ${CMAKE_COMMAND} -E copy ${_kelvaro_series_files}
          ${_kelvaro_stage}/src/series
  COMMAND ${CMAKE_COMMAND} -E copy ${_kelvaro_distribution_files}
          ${_kelvaro_stage}/src/distribution
  COMMAND ${CMAKE_COMMAND} -E copy ${_kelvaro_host_files}
          ${_kelvaro_stage}/src/host
  COMMAND ${CMAKE_COMMAND} -E copy ${_kelvaro_octave_files}
          ${_kelvaro_stage}/src/octave
  COMMAND ${CMAKE_COMMAND} -E chdir ${_kelvaro_package_root}
          ${CMAKE_COMMAND} -E tar czf ${KELVARO_OCTAVE_PACKAGE}
          ${_kelvaro_package}
  DEPENDS ${_kelvaro_top_files} ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/examples/ncx2_bessel_density.m
          ${_kelvaro_package_sources}/Makefile ${_kelvaro_elementary_files}
          ${_kelvaro_series_files} ${_kelvaro_distribution_files}
          ${_kelvaro_host_files} ${_kelvaro_octave_files}
  COMMENT "Making the Octave package ${_kelvaro_package}.tar.gz"
  VERBATIM)
add_custom_target(octave_package ALL DEPENDS ${KELVARO_OCTAVE_PACKAGE})
