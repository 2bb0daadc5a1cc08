# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Where an installed KELDA keeps its files. Packagers choose the games layout
# with -DCMAKE_INSTALL_BINDIR=games -DKELDA_DATADIR=share/games/kelda.

include(GNUInstallDirs)

set(KELDA_DATADIR "${CMAKE_INSTALL_DATADIR}/kelda" CACHE STRING
  "Folder of the game's pictures, sounds and music, relative to the prefix or absolute")
# Whoever publishes the game sets these three; everything that shows them
# (the About box, the desktop entry, the metainfo, the icons' names, the
# Debian package, its copyright file and changelog) reads them from here.
# The project's home on the web.
set(KELDA_HOMEPAGE "https://kelda.example.org" CACHE STRING "The project's home page")
# The reverse-DNS name of the home: the desktop file, the metainfo and the icons.
set(KELDA_APP_ID "org.example.kelda" CACHE STRING "The application's reverse-DNS id")
# Where the maintainers are written to.
set(KELDA_MAINTAINER_EMAIL "kelda@example.org" CACHE STRING "The maintainers' e-mail address")
set(KELDA_MAINTAINER "The KELDA developers <${KELDA_MAINTAINER_EMAIL}>")
set(KELDA_RELEASE_DATE "2026-12-20")

if(IS_ABSOLUTE "${KELDA_DATADIR}")
  set(KELDA_FULL_DATADIR "${KELDA_DATADIR}")
else()
  set(KELDA_FULL_DATADIR "${CMAKE_INSTALL_PREFIX}/${KELDA_DATADIR}")
endif()
# The same folder seen from the program's own, so that a tree moved or
# unpacked elsewhere still finds its files.
file(RELATIVE_PATH KELDA_DATADIR_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}" "${KELDA_FULL_DATADIR}")
