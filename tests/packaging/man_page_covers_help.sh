#!/bin/sh
# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The man page names every option, environment variable and exit status
# that the program's --help lists.
# Usage: man_page_covers_help.sh PROGRAM PAGE
set -eu
help=$("$1" --help)
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$2" 2>/dev/null)

section() {  # the lines of the --help section that starts with $1
    printf '%s\n' "$help" | awk -v head="$1" '$0 == head { on = 1; next } /^[^ ]/ { on = 0 } on'
}
man_section() {  # the lines of the man page's section $1
    printf '%s\n' "$page" | awk -v head="$1" '$0 == head { on = 1; next } /^[^ ]/ { on = 0 } on'
}

missing=0
for option in $(section "Options:" | grep -o -- '--[a-z][a-z-]*'); do
    man_section OPTIONS | grep -q -- "$option" || { echo "OPTIONS lacks $option"; missing=1; }
done
# A row starts two blanks in; its text may wrap onto lines further in.
for variable in $(section "Environment:" | awk '/^  [^ ]/ { print $1 }'); do
    man_section ENVIRONMENT | grep -q "^ *$variable\\b" || { echo "ENVIRONMENT lacks $variable"; missing=1; }
done
for status in $(section "Exit status:" | awk '/^  [^ ]/ { print $1 }'); do
    man_section "EXIT STATUS" | grep -q "^ *$status\\b" || { echo "EXIT STATUS lacks $status"; missing=1; }
done
exit $missing
