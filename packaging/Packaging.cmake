# What an installation holds beside the programs (installed by app/, sim/ and cli/): the
# desktop entry and its launcher, the icons, the manual pages, the example settings, the
# Russian guide and the Debian copyright and changelog; and the Debian package that CPack
# builds from it (./do package). Included at the end of the top-level list, once every target
# exists.
include(GNUInstallDirs)

set(melvik_packaging_dir ${CMAKE_CURRENT_LIST_DIR})
# The one name and address behind the package: its Maintainer field, the changelog's
# signature and the copyright's contact; the developers the About window names.
set(MELVIK_MAINTAINER "Melvik service tools group <service@melvik.example>"
  CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

# Installed programs find their libraries in the system's folders, without a run path.
set(melvik_programs melvik-test ecr-sim)
if(TARGET melvik-cli)
  list(APPEND melvik_programs melvik-cli)
  install(TARGETS melvik-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
set_target_properties(${melvik_programs} PROPERTIES INSTALL_RPATH "")
set(melvik_packaging_out ${CMAKE_BINARY_DIR}/packaging)

# The launcher finds the program beside itself and the example relative to itself, so it
# works under any prefix.
file(RELATIVE_PATH MELVIK_LAUNCHER_TO_DATA /${CMAKE_INSTALL_BINDIR}
  /${CMAKE_INSTALL_DATADIR}/melvik-test)
configure_file(${melvik_packaging_dir}/linux/melvik-test-launcher.in
  ${melvik_packaging_out}/melvik-test-launcher @ONLY)
install(PROGRAMS ${melvik_packaging_out}/melvik-test-launcher
  DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${melvik_packaging_dir}/linux/melvik-test.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The example settings: documentation, and the launcher's template for a first start (a
# program must not depend on /usr/share/doc, which some systems leave out).
install(FILES ${melvik_packaging_dir}/melvik.ini DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${melvik_packaging_dir}/melvik.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/melvik-test)
# The user guide with its screenshots and pages, whose relative links then hold, and the
# technician's guide in Russian (with Unix line ends here; the zip gets it in Windows form).
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${melvik_packaging_dir}/windows/README-ru.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  FILES_MATCHING PATTERN "*.png" PATTERN "*.md")

# Debian's copyright file (machine-readable form) and, as the package is native, its
# changelog.gz, compressed without a time stamp so that builds repeat.
configure_file(${melvik_packaging_dir}/linux/copyright.in ${melvik_packaging_out}/copyright @ONLY)
configure_file(${melvik_packaging_dir}/linux/changelog.in ${melvik_packaging_out}/changelog @ONLY)
add_custom_command(OUTPUT ${melvik_packaging_out}/changelog.gz
  COMMAND gzip -9 -n -c ${melvik_packaging_out}/changelog > ${melvik_packaging_out}/changelog.gz
  DEPENDS ${melvik_packaging_out}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(melvik_changelog ALL DEPENDS ${melvik_packaging_out}/changelog.gz)
install(FILES ${melvik_packaging_out}/copyright ${melvik_packaging_out}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

foreach(size ${MELVIK_ICON_SIZES})
  install(FILES ${MELVIK_ICON_DIR}/icon${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME melvik-test.png)
endforeach()

# Manual pages, every one under man/ (English) and man/ru/ (Russian), section 1, compressed
# as Debian wants them (-n: no time stamp, so builds repeat).
file(GLOB melvik_man_pages RELATIVE ${melvik_packaging_dir}/man CONFIGURE_DEPENDS
  ${melvik_packaging_dir}/man/*.1 ${melvik_packaging_dir}/man/ru/*.1)
set(melvik_man_outputs)
foreach(page ${melvik_man_pages})
  set(output ${melvik_packaging_out}/man/${page}.gz)
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND gzip -9 -n -c ${melvik_packaging_dir}/man/${page} > ${output}
    DEPENDS ${melvik_packaging_dir}/man/${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND melvik_man_outputs ${output})
  # man/ru/x.1 goes to share/man/ru/man1, man/x.1 to share/man/man1.
  get_filename_component(language ${page} DIRECTORY)
  if(language)
    set(language ${language}/)
  endif()
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}man1)
endforeach()
add_custom_target(melvik_man_pages ALL DEPENDS ${melvik_man_outputs})
# The launcher shares the program's page.
file(MAKE_DIRECTORY ${melvik_packaging_out}/man)
file(CREATE_LINK melvik-test.1.gz ${melvik_packaging_out}/man/melvik-test-launcher.1.gz SYMBOLIC)
install(FILES ${melvik_packaging_out}/man/melvik-test-launcher.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${melvik_packaging_out}/man/melvik-test-launcher.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME melvik-test)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MELVIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "service tool for the serial link to an electronic cash register (ECR)")
# One paragraph, in lines that fit the package tools' 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "melvik-test polls an electronic cash register (ECR, in Russian ЭККА) with a"
  "network adapter over a COM port and counts how every poll ends, and plays an"
  "electronic scale for the register's scale adapter test. Its windows are in"
  "Russian. The package also holds ecr-sim, a simulator of the register's end of"
  "the cable, for trying the tool and a PC's serial ports without a register.")
if(TARGET melvik-cli)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "\n"
    "melvik-cli runs the link test and the scale answer without a window, for"
    "\nscripts and service reports.")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries; Qt's platform plugins are only recommended by its GUI
# library, yet without them no window opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
