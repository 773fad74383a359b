# The installed layout and the Debian package. `cmake --install <build> --prefix P` writes only
# below P:
#   P/games/gamebox                           the program, where a games package puts it
#   P/share/gamebox/                          every asset: the packed ones and the generated ones
#   P/share/applications/<id>.desktop         the menu entry
#   P/share/icons/hicolor/<size>/apps/<id>.*  the icon at 48, 128 and 256 pixels and scalable
#   P/share/metainfo/<id>.metainfo.xml        the AppStream record
#   P/share/man/man6/gamebox.6.gz             the manual page, made from --help when built
#   P/share/doc/gamebox/copyright, changelog.gz
# The binary finds its assets at ../share/gamebox from its own place, so the prefix can be any.

# The release these files describe; the date moves with the project's VERSION.
set(GB_RELEASE_DATE "2026-12-19")
set(GB_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the program, for the AppStream record")
# Where the hall's screenshot is published for software centres; a placeholder until it is.
set(GB_SCREENSHOT_URL "https://gamebox.example/screenshots/hall.png" CACHE STRING
    "Web address of the hall's screenshot in the AppStream record")
set(GB_PACKAGE_MAINTAINER "Game box developers <gamebox@gamebox.example>" CACHE STRING
    "Maintainer field of the Debian package")

# One line on what the program is: the package's summary and the manual page's name line.
set(GB_SUMMARY "small casual games with one shared coin balance")

target_compile_definitions(gb_engine PRIVATE GB_APP_ID="${GB_APP_ID}")

# Every asset the binary needs, the generated ones with them: whatever the generators have left in
# their folder by install time is installed, so a new generator needs no new rule here.
install(DIRECTORY "${GB_ASSETS_DIR}/" "${GB_GENERATED_ASSETS_DIR}/" DESTINATION share/gamebox)

configure_file(packaging/gamebox.desktop.in "${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.desktop" @ONLY)
configure_file(packaging/gamebox.metainfo.xml.in "${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(DIRECTORY "${GB_ICONS_DIR}/hicolor" DESTINATION share/icons)

# The package's copyright file (its licence and maintainer are placeholders, named so) and its
# changelog, compressed as Debian's tools do (-n: no name or time in the header, the same bytes
# each build).
install(FILES packaging/copyright DESTINATION share/doc/gamebox)
execute_process(COMMAND date -u -R -d "${GB_RELEASE_DATE} 12:00" OUTPUT_VARIABLE GB_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${GB_RELEASE_DATE} 12:00" OUTPUT_VARIABLE GB_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/changelog.in "${CMAKE_BINARY_DIR}/packaging/changelog" @ONLY)
find_program(GB_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/changelog.gz"
                   COMMAND ${GB_GZIP} -9nc "${CMAKE_BINARY_DIR}/packaging/changelog" > "${CMAKE_BINARY_DIR}/packaging/changelog.gz"
                   DEPENDS "${CMAKE_BINARY_DIR}/packaging/changelog" VERBATIM)
# The manual page, section 6 (games), made from the program's own --help by help2man (dated
# the release's day, so that each build makes the same page).
find_program(GB_HELP2MAN help2man)
set(GB_MAN_PAGE "${CMAKE_BINARY_DIR}/packaging/gamebox.6.gz")
if(GB_HELP2MAN)
  add_custom_command(OUTPUT "${GB_MAN_PAGE}"
                     COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${GB_RELEASE_EPOCH}
                             ${GB_HELP2MAN} --no-info --section=6 --no-discard-stderr
                             --include=${CMAKE_SOURCE_DIR}/packaging/gamebox.h2m
                             "--version-string=${PROJECT_VERSION}" "--name=${GB_SUMMARY}"
                             --output=${CMAKE_BINARY_DIR}/packaging/gamebox.6 $<TARGET_FILE:gamebox>
                     COMMAND ${GB_GZIP} -9nf "${CMAKE_BINARY_DIR}/packaging/gamebox.6"
                     DEPENDS gamebox packaging/gamebox.h2m VERBATIM)
  add_custom_target(gb_package_docs ALL DEPENDS "${CMAKE_BINARY_DIR}/packaging/changelog.gz" "${GB_MAN_PAGE}")
  install(FILES "${GB_MAN_PAGE}" DESTINATION share/man/man6)
else()
  message(WARNING "help2man not found (scripts/setup.sh installs it): the build makes no manual page")
  add_custom_target(gb_package_docs ALL DEPENDS "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
endif()
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION share/doc/gamebox)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gamebox)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${GB_SUMMARY}")
# Lines as they appear in the package's description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A hall of small casual games: stack a tower, clear clusters of stars, hop"
    "from block to block, break shapes with volleys of balls, throw knives at a"
    "turning wheel or match a serpent against twenty others. The games share one"
    "coin balance, earned by a daily sign-in and coin tasks. Texts in Chinese,"
    "English and Vietnamese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links are found by dpkg-shlibdeps; these it cannot see: the sound and
# picture libraries it opens when first needed, the GL and EGL front ends libepoxy opens, and the
# fonts it reads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libgl1, libegl1, fonts-wqy-microhei, fonts-dejavu-core")
include(CPack)
