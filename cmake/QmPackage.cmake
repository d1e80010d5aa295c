# The Debian package (cpack -G DEB, see scripts/package.sh). Its dependencies are what
# dpkg-shlibdeps finds in the linked executables and the sound module, plus what the programs
# open by name at run time, which no linker table shows.
set(QM_PACKAGE_MAINTAINER "Quillmere <packages@quillmere.org>" CACHE STRING "Maintainer of the Debian package")

# "libzip.so.4" -> "libzip4 (>= 1.7.3)": the package that holds the library and the lowest
# version its shlibs file promises, as dpkg-shlibdeps would have written for a linked one.
function(qm_debian_dependency out soname folder)
  set(${out} "" PARENT_SCOPE)
  find_program(QM_DPKG_QUERY dpkg-query)
  if(NOT QM_DPKG_QUERY)
    return()
  endif()
  execute_process(COMMAND ${QM_DPKG_QUERY} -S ${folder}/${soname} OUTPUT_VARIABLE owner ERROR_QUIET)
  if(NOT owner MATCHES "^([^:, ]+)")
    message(WARNING "No Debian package holds ${folder}/${soname}; the package will not depend on it")
    return()
  endif()
  set(package ${CMAKE_MATCH_1})
  set(dependency ${package})
  if(soname MATCHES "^(.+)\\.so\\.([0-9]+)$")
    set(name ${CMAKE_MATCH_1})
    set(major ${CMAKE_MATCH_2})
    execute_process(COMMAND ${QM_DPKG_QUERY} --control-show ${package} shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
    string(REGEX MATCH "(^|\n)${name} ${major} ([^\n]+)" line "${shlibs}")
    if(line)
      string(STRIP "${CMAKE_MATCH_2}" dependency)
    endif()
  endif()
  set(${out} ${dependency} PARENT_SCOPE)
endfunction()

function(qm_opened_by_name out prefix module fallback)
  pkg_check_modules(${prefix} QUIET ${module})
  set(${out} "" PARENT_SCOPE)
  if(NOT ${prefix}_FOUND)
    return()
  endif()
  qm_soname(soname ${prefix} ${fallback})
  list(GET ${prefix}_LINK_LIBRARIES 0 file)
  get_filename_component(folder ${file} DIRECTORY)
  qm_debian_dependency(dependency ${soname} ${folder})
  set(${out} ${dependency} PARENT_SCOPE)
endfunction()

qm_opened_by_name(QM_DEP_LIBZIP QM_PKG_LIBZIP libzip libzip.so.4)
qm_opened_by_name(QM_DEP_LIBICAL QM_PKG_LIBICAL libical libical.so.3)

# Opened by name too: Qt's SQLite driver, the GStreamer elements that play a WAV file through
# Qt Multimedia (the sound module), Breeze icons (found by name in the theme), the fonts and
# Qt's own Russian translations.
set(QM_RUNTIME_DEPENDS ${QM_DEP_LIBZIP} ${QM_DEP_LIBICAL} libqt6sql6-sqlite libqt6svg6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good breeze-icon-theme fonts-dejavu-core
  qt6-translations-l10n)
list(REMOVE_ITEM QM_RUNTIME_DEPENDS "")
list(JOIN QM_RUNTIME_DEPENDS ", " QM_RUNTIME_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_CONTACT ${QM_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quillmere.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal organiser: notebook, addresses, reminders, passwords")
set(CPACK_PACKAGE_DESCRIPTION "Quillmere keeps a single user's personal information in one window: a dated
notebook, addresses and contacts, reminder messages, internet links,
programs and documents, and a password vault, each on a page of its own,
with selections, sorting, incremental search, backup and restore.
.
The companion Rirur sits in the notification area and shows reminder
messages when they fall due. The interface is in Russian.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${QM_RUNTIME_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
