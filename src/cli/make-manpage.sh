#!/bin/sh
# Builds the manual page of torvactl from its own --help texts, one section
# per command, so the page never says other than the program.
#   make-manpage.sh TORVACTL OUTPUT
set -eu
torvactl=$1
out=$2
include=$(mktemp)
trap 'rm -f "$include"' EXIT

commands=$("$torvactl" --help | awk '/^Subcommands:/ { listing = 1; next }
                                     listing && /^  [a-z]/ { print $1 }
                                     listing && /^$/ { listing = 0 }')
{
    echo "[COMMANDS]"
    for command in $commands; do
        echo ".SS $command"
        echo ".nf"
        # The shared exit-status footer stands once, in its own section.
        "$torvactl" "$command" --help | sed -e '/^Exit status:/d' -e 's/\\/\\e/g' -e "s/^[.']/\\\\\&&/"
        echo ".fi"
    done
    echo "[FILES]"
    echo ".TP"
    echo ".B COMPORT.DAT"
    echo "In the current directory: the COM port number (one digit) used when --port is not given."
    echo ".TP"
    echo ".B COM1 ... COM9"
    echo "Entries of these names in the current directory (normally symbolic links to devices) stand for the COM ports."
} > "$include"

help2man --no-info --version-string="torvactl" \
    --name="show, set, back up and restore the TORVA adapter's settings" \
    --include="$include" --output="$out" "$torvactl"
