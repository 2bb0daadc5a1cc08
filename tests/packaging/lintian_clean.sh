#!/bin/sh
# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Debian's package checker finds no error and no warning in the package.
# Usage: lintian_clean.sh PACKAGE_DIR
set -eu
deb=$(ls "$1"/kelda_*.deb 2>/dev/null | head -n 1) || true
if [ -z "$deb" ]; then
    echo "no package in $1: make package builds it"
    exit 77
fi
lintian --fail-on error,warning --info "$deb"
