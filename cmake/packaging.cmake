# What `cmake --install` puts in place and the two Debian packages that carry it: the
# operator's kr4-configurator (the configurator, kr4ctl, the menu entry and the icon) and
# kr4-sim (the simulated controller, for tests and training), each with its manual pages,
# copyright file and changelog.
include(GNUInstallDirs)

set(KR4_PACKAGE_MAINTAINER "KR-4 configurator developers <kr4@example.com>"
  CACHE STRING "Maintainer named in the Debian packages and their changelog, as \"Name <address>\"")
# The packages' own revision after the program's version: raised when a package changes
# while the program does not. It makes the version a non-native one, which the changelog's
# name, changelog.Debian.gz, goes with: lintian warns of that name for a native version.
set(KR4_PACKAGE_REVISION 1)
set(KR4_PACKAGE_VERSION ${PROJECT_VERSION}-${KR4_PACKAGE_REVISION})
# The changelog entry's date: the build's, or SOURCE_DATE_EPOCH's for a reproducible package.
string(TIMESTAMP KR4_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The manual pages, made from what the built programs print for --help. The configurator's
# and kr4ctl's are Polish, as their texts are, and stand in man1 as the pages man shows by
# default: lintian asks every program for a page there (no-english-manual-page), and an
# English copy beside a Polish one would be a second text to keep.
set(man_dir ${CMAKE_BINARY_DIR}/man)
function(kr4_man_page program language whatis)
  add_custom_command(OUTPUT ${man_dir}/${program}.1.gz
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/help-to-man.sh ${ARGN} ${language} ${PROJECT_VERSION}
      ${whatis} $<TARGET_FILE:${program}> ${man_dir}/${program}.1.gz
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/help-to-man.sh
    COMMENT "Manual page of ${program}"
    VERBATIM)
endfunction()
kr4_man_page(kr4-configurator pl "konfigurator sterownika alarmowego GSM KR-4")
kr4_man_page(kr4ctl pl "konfigurator sterownika KR-4 z wiersza poleceń" --commands "Polecenia:")
kr4_man_page(kr4-sim en "simulated KR-4 controller on a pseudo-terminal")

# The copyright file and the changelog, one for both packages.
set(doc_dir ${CMAKE_BINARY_DIR}/doc)
configure_file(packaging/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(packaging/changelog.Debian.in ${doc_dir}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${doc_dir}/changelog.Debian.gz
  COMMAND gzip -9nkf changelog.Debian
  WORKING_DIRECTORY ${doc_dir}
  DEPENDS ${doc_dir}/changelog.Debian
  VERBATIM)
add_custom_target(package-documents ALL
  DEPENDS ${man_dir}/kr4-configurator.1.gz ${man_dir}/kr4ctl.1.gz ${man_dir}/kr4-sim.1.gz
    ${doc_dir}/changelog.Debian.gz)

install(TARGETS kr4-configurator kr4ctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT configurator)
install(FILES packaging/kr4-configurator.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT configurator)
foreach(size IN LISTS KR4_ICON_SIZES)
  install(FILES packaging/icons/kr4-configurator-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME kr4-configurator.png COMPONENT configurator)
endforeach()
install(FILES ${man_dir}/kr4-configurator.1.gz ${man_dir}/kr4ctl.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT configurator)
install(TARGETS kr4-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)
install(FILES ${man_dir}/kr4-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT sim)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kr4-configurator COMPONENT configurator)
# The operator's guide beside the package's other documents too (the program shows the copy
# built into it), for reading or printing without the program.
install(FILES ${KR4_GUIDE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kr4-configurator/instrukcja
  COMPONENT configurator)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kr4-sim COMPONENT sim)
# What lintian is told to let pass, each with its reason there.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME kr4-configurator COMPONENT configurator)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME kr4-sim COMPONENT sim)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL configurator sim)
set(CPACK_PACKAGE_NAME kr4-configurator)
set(CPACK_PACKAGE_CONTACT "${KR4_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KR4_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SOURCE kr4-configurator)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The description's lines are kept within the 80 characters lintian allows.
set(CPACK_DEBIAN_CONFIGURATOR_PACKAGE_NAME kr4-configurator)
set(CPACK_DEBIAN_CONFIGURATOR_DESCRIPTION [[Konfigurator sterownika alarmowego GSM KR-4
Konfiguracja i serwis sterownika KR-4 przez port szeregowy 4800 bodów:
parametry, historia zdarzeń, aktualizacja oprogramowania. W oknie programu
(kr4-configurator) albo z wiersza poleceń (kr4ctl), dla jednego lub wielu
sterowników naraz. Symulator sterownika jest w pakiecie kr4-sim.]])
# The libraries come from dpkg-shlibdeps; what the configurator loads at run time besides
# them (Qt's platform plugins, Qt's Polish translation) is named here.
set(CPACK_DEBIAN_CONFIGURATOR_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_CONFIGURATOR_PACKAGE_SUGGESTS kr4-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_NAME kr4-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_SIM_DESCRIPTION [[Simulated KR-4 GSM alarm controller, for tests and training
kr4-sim plays the KR-4 controller on a pseudo-terminal, which the KR-4
configurator lists beside the serial ports, so that kr4-configurator and
kr4ctl can be tried, taught and tested without the hardware. Its switches
bring line faults, noise and the timing of USB serial adapters.]])
include(CPack)
