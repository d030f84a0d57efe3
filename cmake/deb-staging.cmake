# Run by CPack on the staged tree before it makes the .deb: Debian wants the
# manual pages and the changelog gzipped at the highest level and without a
# time stamp, and the binaries stripped of what only a debugger needs, as
# dh_strip does. An installed tree keeps them as they are.
file(GLOB_RECURSE compress
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
list(FILTER compress EXCLUDE REGEX "\\.gz$")
foreach(file ${compress})
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/libexec/zomka1/*")
foreach(file ${binaries})
  execute_process(COMMAND file -b --mime-type ${file} OUTPUT_VARIABLE type)
  if(type MATCHES "^application/x-(pie-)?executable")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${file}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
