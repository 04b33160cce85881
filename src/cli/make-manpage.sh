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
    echo "[UPDATE-INCOMPLETE MODE]"
    echo "An adapter whose last firmware update broke off answers with the version 0.00 and can do nothing"
    echo "but a firmware update: every command but probe ends with exit status 5. Run"
    echo ".B torvactl update FILE"
    echo "with the firmware file to take it out of that mode; a failed or stopped update can be run again."
    echo "[FILES]"
    echo ".TP"
    echo ".B COMPORT.DAT"
    echo "In the current directory: the COM port number (one digit) used when --port is not given."
    echo ".TP"
    echo ".B COM1, COM2, ..."
    echo "Entries of these names in the current directory (normally symbolic links to devices) stand for the COM ports;"
    echo "the device an entry leads to gets no second number."
    echo "[SERIAL PORTS]"
    printf '%s\n' 'On Windows COMn is the system'"'"'s own port of that name; COM10 and above are opened as \e\e.\eCOMn.'
    echo "Elsewhere the machine's serial ports take the numbers the entries leave, from COM1 up: first the on-board"
    echo "and plug-in-card ports that have a UART (/dev/ttyS0, /dev/ttyS1, ... in their order), then the other serial"
    echo "ports (USB serial cables and modems) in the order of their /dev/serial/by-path names, which belong to the"
    echo "USB socket: a cable kept in the same socket keeps its number. Numbers can move when ports come or go; the"
    echo "digit in COMPORT.DAT then names whatever port holds that number."
    echo ".B torvactl ports"
    echo "lists them. The user needs the right to use the device, on Debian through the group dialout."
} > "$include"

help2man --no-info --version-string="torvactl" \
    --name="show, set, back up and restore the TORVA adapter's settings; update its firmware" \
    --include="$include" --output="$out" "$torvactl"
