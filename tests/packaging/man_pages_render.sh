#!/bin/sh
# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Each man page renders, and without a single warning from man or groff.
# Usage: man_pages_render.sh PAGE...
set -u
status=0
for page in "$@"; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"${TMPDIR:-/tmp}/man-warnings.$$") || status=1
    if [ -s "${TMPDIR:-/tmp}/man-warnings.$$" ]; then
        echo "$page:"
        cat "${TMPDIR:-/tmp}/man-warnings.$$"
        status=1
    fi
    if ! printf '%s\n' "$text" | grep -q '^SYNOPSIS'; then
        echo "$page: no SYNOPSIS in the rendered page"
        status=1
    fi
done
rm -f "${TMPDIR:-/tmp}/man-warnings.$$"
exit $status
