# Installing, and the Debian package.
#
# The program and its help file stay together in libexec/zomka1/, because the
# help file is looked for in the program's own folder; bin/ and XScreenSaver's
# hack folder only hold links to it.

set(zomka_libexec libexec/zomka1)

# Qt comes from the system's library folders: no run path wanted.
set_target_properties(zomka1 zomka-render PROPERTIES INSTALL_RPATH "")
install(TARGETS zomka1 zomka-render RUNTIME DESTINATION ${zomka_libexec})
install(FILES ${CMAKE_BINARY_DIR}/zomkass1.hlp DESTINATION ${zomka_libexec})
install(FILES ${PROJECT_SOURCE_DIR}/data/zomka1.xml DESTINATION share/xscreensaver/config)
install(FILES ${PROJECT_SOURCE_DIR}/data/zomka1.desktop DESTINATION share/applications)
# The idle launcher's entry, for a user to take into ~/.config/autostart
# (zomka1 --idle-autostart writes it there): never started for everyone.
install(FILES ${PROJECT_SOURCE_DIR}/data/zomka1-idle.desktop DESTINATION share/zomka1)
install(FILES ${PROJECT_SOURCE_DIR}/data/zomka1.6 DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/data/zomka-render.1 DESTINATION share/man/man1)
foreach(png ${ZOMKA_ICON_PNG})
  string(REGEX MATCH "hicolor/[0-9]+x[0-9]+/apps" folder ${png})
  install(FILES ${png} DESTINATION share/icons/${folder})
endforeach()

# The licence in Debian's machine-readable form, made from LICENSE so that the
# two cannot disagree: the notice's holder line, then the text indented, its
# empty lines written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n\n" notice "${licence_text}")
set(licence_holder ${CMAKE_MATCH_1})
if(NOT licence_holder)
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) YEAR HOLDER\" line")
endif()
string(REPLACE "${notice}" "" licence_text "${licence_text}")
string(REGEX REPLACE "^MIT License\n\n" "" licence_text "${licence_text}")
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright ${PROJECT_SOURCE_DIR}/data/changelog ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION share/doc/zomka1)

# Relative links, so that they hold in a staged tree (DESTDIR, CPack) too.
foreach(link
    "bin/zomka1:../${zomka_libexec}/zomka1"
    "bin/zomka-render:../${zomka_libexec}/zomka-render"
    "libexec/xscreensaver/zomka1:../zomka1/zomka1")
  string(REPLACE ":" ";" link ${link})
  list(GET link 0 name)
  list(GET link 1 target)
  install(CODE "
    set(name \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\")
    message(STATUS \"Installing: \${name} -> ${target}\")
    get_filename_component(folder \"\${name}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    file(CREATE_LINK \"${target}\" \"\${name}\" SYMBOLIC)
  ")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zomka1)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# example.org is reserved for examples: a well-formed address that reaches
# no one, as this package has no mailing list.
set(CPACK_PACKAGE_CONTACT "zomka1 developers <zomka1@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ゾムカ君の行進 - a parade of pixel-art marchers as a screen saver")
set(CPACK_PACKAGE_DESCRIPTION
  "A re-creation of a Japanese Windows 3.1 screen saver: after a title card,
an acrobat, thirteen walkers, a trio with their ghosts and a runner march
across a backdrop of your colour. It runs on its own, under an idle
launcher (its own zomka1 --idle, xautolock, xss-lock, swayidle) or as an
XScreenSaver hack; zomka1 /c opens its settings dialog. The package leaves
users' files alone: XScreenSaver lists the saver for each user who runs
zomka1 --add-to-xscreensaver, and the idle launcher starts at login for each
user who runs zomka1 --idle-autostart.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# the Japanese texts; the dialog's R, G, B; Qt's Wayland platform, which shlibdeps cannot see (a plugin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xsecurelock | xautolock | xss-lock")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-staging.cmake)
include(CPack)
