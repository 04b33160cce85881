#!/bin/sh
# The checks inside the test machine, run as its first process on the host's
# files (read-only, a writable layer in memory over them). The machine has:
#   ttyS0   an on-board 16550 UART, the adapter behind it with CTS on
#   ttyS1   a second UART whose CTS stays off (the adapter does not take bytes)
#   ttyUSB0 an FTDI USB cable on xHCI, the adapter behind it
# Set by the host on the kernel's command line: torva_ctl, torva_utility
# (the programs), torva_kernel (the kernel's unpacked package, its modules
# indexed), torva_udev (udev's unpacked package).
# Each check prints "ok - ..." or "not ok - ..." and the evidence; the last
# line counts them. Whatever happens, the machine is switched off at the end.
set -u

say() { echo "torva-kernel-check: $*"; }
switch_off() {
  sync
  echo o >/proc/sysrq-trigger
  sleep 60
}
trap switch_off EXIT

mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /tmp
mkdir -p /dev/pts && mount -t devpts devpts /dev/pts

# The kernel's own modules and udev, as an installed system has them.
release=$(uname -r)
mkdir -p /lib/modules /etc/udev/rules.d
ln -s "$torva_kernel/lib/modules/$release" "/lib/modules/$release"
cp "$torva_udev"/lib/udev/rules.d/*.rules /etc/udev/rules.d/
udevadm="$torva_udev/bin/udevadm"
ln -s "$udevadm" /run/systemd-udevd
/run/systemd-udevd --daemon --resolve-names=never
"$udevadm" trigger --type=subsystems --action=add
"$udevadm" trigger --type=devices --action=add
"$udevadm" settle --timeout=120
for _ in $(seq 1 120); do [ -e /dev/ttyUSB0 ] && [ -e /dev/serial/by-id ] && break; sleep 0.5; done
"$udevadm" settle --timeout=60
say "system ready after $(cut -d' ' -f1 /proc/uptime) s"

passed=0
failed=0
# check NAME COMMAND...: the command's status is the check's outcome.
check() {
  name=$1
  shift
  if "$@"; then
    echo "ok - $name"
    passed=$((passed + 1))
  else
    echo "not ok - $name"
    failed=$((failed + 1))
  fi
}
holds() { grep -qF -- "$2" "$1"; }
lacks() { ! grep -qF -- "$2" "$1"; }
show_file() {
  echo "--- $1"
  sed -n '1,60p' "$1"
}

mkdir -p /tmp/run && cd /tmp/run || exit 1
export HOME=/tmp/run

# The ports, numbered as the system lists them: UARTs first, then the cable.
"$torva_ctl" ports --json >ports.json 2>ports.err
"$torva_ctl" ports >ports.txt 2>>ports.err
tr -d ' \n' <ports.json >ports.flat
show_file ports.txt
check "three ports" test "$(grep -o '"port":' ports.flat | wc -l)" -eq 3
check "COM1 is ttyS0" holds ports.flat '"port":"COM1","device":"/dev/ttyS0"'
check "COM2 is ttyS1" holds ports.flat '"port":"COM2","device":"/dev/ttyS1"'
check "COM3 is ttyUSB0" holds ports.flat '"port":"COM3","device":"/dev/ttyUSB0"'
check "the cable has its by-id name from udev" holds ports.flat '"by-id":"/dev/serial/by-id/usb-'
check "the cable's driver is ftdi_sio" holds ports.flat '"driver":"ftdi_sio"'
check "the cable's maker is not said twice" lacks ports.txt "QEMU QEMU"

# show on the UART and on the cable.
for port in COM1 COM3; do
  "$torva_ctl" --port "$port" show >"show-$port.txt" 2>"show-$port.err"
  status=$?
  check "show on $port" test "$status" -eq 0
  check "show on $port printed the settings" holds "show-$port.txt" " = "
  [ "$status" -eq 0 ] || show_file "show-$port.err"
done

# The utility's start-up, to its main window, on the cable (COMPORT.DAT: 3).
mkdir -p /tmp/utility
printf '3\r\n' >/tmp/utility/COMPORT.DAT
(cd /tmp/utility && QT_QPA_PLATFORM=offscreen TORVA_SCREENSHOT=/tmp/utility/main.png \
  timeout 300 "$torva_utility" >utility.log 2>&1)
status=$?
check "the utility starts to its main window on COM3" test "$status" -eq 0 -a -s /tmp/utility/main.png
[ "$status" -eq 0 ] || show_file /tmp/utility/utility.log

# CTS stays off on ttyS1: nothing can be sent, and the reason says why.
started=$(date +%s)
"$torva_ctl" --port COM2 show >cts.txt 2>cts.err
status=$?
say "show on COM2 took $(($(date +%s) - started)) s"
show_file cts.err
check "show on COM2 finds no adapter (exit 4)" test "$status" -eq 4
check "the UART refuses 230400 and says so" holds cts.err "230400 bit/s: the port cannot take this speed"
check "the summary names only the speeds tried" holds cts.err "at 115200, 57600, 38400, 19200 or 9600 bit/s"
check "the reason names the write that could not be made and CTS" holds cts.err \
  "9600 bit/s: nothing could be sent: the write timed out; CTS is off: the adapter is not ready to receive"

# The cable unplugged while show reads: the host takes it out once the read
# is under way.
"$torva_ctl" --port COM3 --trace /tmp/run/unplug.trace show >unplug.txt 2>unplug.err &
reader=$!
commands_sent() { grep -c '> AT' unplug.trace 2>/dev/null || true; }
for _ in $(seq 1 600); do [ "$(commands_sent)" -ge 5 ] 2>/dev/null && break; sleep 0.1; done
started=$(date +%s)
say "unplug now"
wait "$reader"
status=$?
say "show ended $(($(date +%s) - started)) s after the unplug"
show_file unplug.err
check "show during the unplug fails" test "$status" -ne 0
check "the unplug names the device's going" holds unplug.err "the device went away"
check "show ends soon after the unplug" test $(($(date +%s) - started)) -le 30

say "$passed passed, $failed failed"
