# The stand-in host as the host's libmx.dll and libmex.dll, for the Windows
# module's imports: the programs that load kelvaro.dll (kelvaro-run.exe and
# the loader test) link libmx.dll too, so that they and the module share
# one stand-in host.
add_library(kelvaro_standin_libmx SHARED $<TARGET_OBJECTS:kelvaro_standin>)
set_target_properties(kelvaro_standin_libmx PROPERTIES
  PREFIX "" OUTPUT_NAME libmx)
target_include_directories(kelvaro_standin_libmx PUBLIC
  $<TARGET_PROPERTY:kelvaro_standin,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(kelvaro_standin_libmx PUBLIC kelvaro_mex_api)
target_link_options(kelvaro_standin_libmx PRIVATE
  -Wl,--export-all-symbols -Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libstdc++.a -static-libgcc
  -static-libstdc++)

# libmex.dll forwards the operations the module takes from it to the
# stand-in host in libmx.dll.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/host/libmex.def libmex_lines
  REGEX "^  [A-Za-z]")
set(forwarders "LIBRARY \"libmex.dll\"\nEXPORTS\n")
foreach(line IN LISTS libmex_lines)
  string(STRIP "${line}" operation)
  string(APPEND forwarders "  ${operation} = libmx.${operation}\n")
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/standin_libmex.def "${forwarders}")
add_library(kelvaro_standin_libmex SHARED
  ${CMAKE_CURRENT_BINARY_DIR}/standin_libmex.def)
set_target_properties(kelvaro_standin_libmex PROPERTIES
  PREFIX "" OUTPUT_NAME libmex LINKER_LANGUAGE C)
