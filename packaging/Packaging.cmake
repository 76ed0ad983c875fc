# What an installation holds beside the two programs (installed by app/ and sim/): the
# desktop entry and its launcher, the icons, the manual pages and the example settings; and
# the Debian package that CPack builds from it (./do package). Included at the end of the
# top-level list, once every target exists.
include(GNUInstallDirs)

set(melvik_packaging_dir ${CMAKE_CURRENT_LIST_DIR})

# Installed programs find their libraries in the system's folders, without a run path.
set_target_properties(melvik-test ecr-sim PROPERTIES INSTALL_RPATH "")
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
# The user guide with its screenshots, whose relative links then hold.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  FILES_MATCHING PATTERN "*.png")

foreach(size ${MELVIK_ICON_SIZES})
  install(FILES ${MELVIK_ICON_DIR}/icon${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME melvik-test.png)
endforeach()

# Manual pages, compressed as Debian wants them (-n: no time stamp, so builds repeat).
set(melvik_man_pages melvik-test.1 ru/melvik-test.1 ecr-sim.1)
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
endforeach()
add_custom_target(melvik_man_pages ALL DEPENDS ${melvik_man_outputs})
install(FILES ${melvik_packaging_out}/man/melvik-test.1.gz ${melvik_packaging_out}/man/ecr-sim.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${melvik_packaging_out}/man/ru/melvik-test.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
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
set(CPACK_PACKAGE_CONTACT "melvik-test maintainers <melvik-test@localhost>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "service tool for the serial link to an electronic cash register (ECR)")
# One paragraph, in lines that fit the package tools' 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "melvik-test polls an electronic cash register (ECR, in Russian ЭККА) with a"
  "network adapter over a COM port and counts how every poll ends, and plays an"
  "electronic scale for the register's scale adapter test. Its windows are in"
  "Russian. The package also holds ecr-sim, a simulator of the register's end of"
  "the cable, for trying the tool and a PC's serial ports without a register.")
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
