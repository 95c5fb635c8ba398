# Run by CPack on the Debian package's staging tree before it is packed
# (CPACK_PRE_BUILD_SCRIPTS): Debian's policy puts games in /usr/games, and
# wants manual pages and the changelog compressed with "gzip -9n", which
# leaves no name or time in the file. Other prefixes keep the GNU layout.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

file(RENAME ${usr}/bin ${usr}/games)

file(GLOB_RECURSE manual_pages ${usr}/share/man/*.[1-9])
foreach(file ${manual_pages} ${usr}/share/doc/${CPACK_PACKAGE_NAME}/changelog)
  execute_process(COMMAND gzip -9n ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
endforeach()
