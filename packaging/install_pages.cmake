# Run by cmake --install and cpack: the manual pages and the changelog go in compressed, as
# Debian wants them (gzip -9n: no name or time inside, so a rebuild gives the same bytes),
# and zelo.1 names the data directory under the prefix it is installed to, which is known
# only now (cpack installs to /usr, cmake --install wherever it is told).
# Set before: ZELO_SOURCE_DIR, ZELO_BINARY_DIR, ZELO_MAN_DIR, ZELO_DOC_DIR, ZELO_DATA_SUBDIR.

function(zelo_installed_dir relative result)
  if(IS_ABSOLUTE "${relative}")
    set(${result} "${relative}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${relative}" PARENT_SCOPE)
  endif()
endfunction()

find_program(ZELO_GZIP gzip REQUIRED)
set(staging "${ZELO_BINARY_DIR}/packaging/pages")
file(MAKE_DIRECTORY "${staging}")

# text: the file's content; name: its name once compressed, without .gz.
function(zelo_install_compressed text name destination)
  file(WRITE "${staging}/${name}" "${text}")
  execute_process(COMMAND "${ZELO_GZIP}" -9nf "${staging}/${name}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${staging}/${name}")
  endif()
  file(INSTALL "${staging}/${name}.gz" DESTINATION "${destination}")
  # file(INSTALL) lists what it installed in the caller's scope: the install manifest.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

zelo_installed_dir("${ZELO_MAN_DIR}" manRoot)
zelo_installed_dir("${ZELO_DATA_SUBDIR}" dataDir)
zelo_installed_dir("${ZELO_DOC_DIR}" docDir)

# English pages where man looks first (man1, what an English or any other locale shows), the
# German ones under de/ (a German locale, man -L de).
foreach(language en de)
  if(language STREQUAL "en")
    set(pageDir "${ZELO_SOURCE_DIR}/doc/en")
    set(manDir "${manRoot}/man1")
  else()
    set(pageDir "${ZELO_SOURCE_DIR}/doc")
    set(manDir "${manRoot}/de/man1")
  endif()
  file(READ "${pageDir}/zelo.1" page)
  string(REPLACE "\n.I /usr/share/zelo\n" "\n.I ${dataDir}\n" page "${page}")
  zelo_install_compressed("${page}" zelo.1 "${manDir}")
  file(READ "${pageDir}/zelo-pdf.1" page)
  zelo_install_compressed("${page}" zelo-pdf.1 "${manDir}")
endforeach()
file(READ "${ZELO_BINARY_DIR}/packaging/changelog" changelog)
zelo_install_compressed("${changelog}" changelog "${docDir}")
