#!/usr/bin/env bash
# The programs on a real kernel's serial drivers: a QEMU machine with
# Debian's own kernel and udev, an on-board 16550 UART (8250) and an FTDI USB
# cable (ftdi_sio on xHCI), each wired to torva-emulator on this host, and a
# second UART whose CTS stays off. The checks themselves run inside the
# machine (guest-checks.sh); this script fetches the kernel and udev, starts
# the emulators and the machine, takes the cable out when the machine asks,
# and reads the verdict from the machine's console.
#
# Usage: serial_drivers_test.sh TORVACTL TORVA_UTILITY TORVA_EMULATOR
# Exit 0 when every check passed, 77 (skipped) where this machine cannot run
# it, anything else when a check failed.
#
# The kernel and udev packages are fetched with apt-get download into a
# cache folder and unpacked there with dpkg -x; nothing is installed.
set -uo pipefail

torvactl=$(realpath "$1")
utility=$(realpath "$2")
emulator=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/torva-utility/kernel-check"
started=$SECONDS

skip() {
  echo "SKIPPED: $*"
  exit 77
}

command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is missing (Debian package qemu-system-x86)"
[ -x /bin/busybox ] || skip "/bin/busybox is missing (Debian package busybox-static)"
command -v depmod >/dev/null || command -v /sbin/depmod >/dev/null || skip "depmod is missing (Debian package kmod)"
depmod=$(command -v depmod || echo /sbin/depmod)

# --- The kernel and udev, once per machine.
mkdir -p "$cache/debs"
kernel_package=$(apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9].*-amd64\)$/\1/p' | head -1)
if [ -z "$kernel_package" ]; then
  apt-get update -qq -o DPkg::Lock::Timeout=600 >/dev/null 2>&1
  kernel_package=$(apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9].*-amd64\)$/\1/p' | head -1)
fi
[ -n "$kernel_package" ] || skip "apt knows no linux-image-amd64 to fetch the kernel from"
release=${kernel_package#linux-image-}
root="$cache/root-$release"
if [ ! -e "$root/.complete" ]; then
  echo "fetching $kernel_package and udev into $cache"
  (cd "$cache/debs" && apt-get download "$kernel_package" udev >/dev/null 2>&1) ||
    (apt-get update -qq -o DPkg::Lock::Timeout=600 >/dev/null 2>&1 && cd "$cache/debs" &&
      apt-get download "$kernel_package" udev >/dev/null) ||
    skip "cannot fetch $kernel_package and udev with apt-get download"
  rm -rf "$root" && mkdir -p "$root/kernel" "$root/udev"
  dpkg -x "$(ls -t "$cache/debs/${kernel_package}"_*.deb | head -1)" "$root/kernel" || exit 1
  dpkg -x "$(ls -t "$cache"/debs/udev_*.deb | head -1)" "$root/udev" || exit 1
  # The package carries no module index; udev's loading of drivers needs it.
  "$depmod" -b "$root/kernel" "$release" || exit 1
  touch "$root/.complete"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# --- The initial file system: busybox, the modules that reach the host's
# files, and guest-init.sh as /init.
initial="$work/initial"
mkdir -p "$initial/bin" "$initial/modules"
cp /bin/busybox "$initial/bin/busybox"
cp "$here/guest-init.sh" "$initial/init"
chmod +x "$initial/init"
modprobe_bin=$(command -v modprobe || echo /sbin/modprobe)
for module in virtio_pci virtio_console 9pnet_virtio 9p overlay; do
  "$modprobe_bin" -d "$root/kernel" -S "$release" --show-depends "$module" || exit 1
done | sed -n 's/^insmod \([^ ]*\).*/\1/p' | awk '!seen[$0]++' >"$work/modules.paths"
: >"$initial/modules.order"
while read -r module; do
  cp "$module" "$initial/modules/"
  basename "$module" >>"$initial/modules.order"
done <"$work/modules.paths"
(cd "$initial" && find . | /bin/busybox cpio -o -H newc 2>/dev/null) >"$work/initial.cpio" || exit 1

# --- The adapters: one behind each line, each on a pseudo-terminal of its own.
# Sets line_of_<name> to the device the emulator serves.
start_emulator() {
  local name=$1
  mkdir -p "$work/$name"
  "$emulator" --dir "$work/$name" --com 1 >"$work/$name.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do [ -L "$work/$name/COM1" ] && break; sleep 0.1; done
  local line
  line=$(readlink -f "$work/$name/COM1")
  [ -c "$line" ] || { echo "torva-emulator did not start: $(cat "$work/$name.out")"; exit 1; }
  printf -v "line_of_$name" '%s' "$line"
}
start_emulator uart
start_emulator cts
start_emulator cable

# QEMU's UART on a host serial device asks it for its modem lines, and a
# pseudo-terminal has none: CTS would read off. On a pipe it keeps them on,
# so the first UART reaches its adapter through a pipe and a relay.
mkfifo "$work/uart-pipe.in" "$work/uart-pipe.out" "$work/monitor.in" "$work/monitor.out"
accel=tcg
[ -w /dev/kvm ] && accel=kvm:tcg
qemu-system-x86_64 -accel "$accel" -cpu max -m 1024 -smp 1 -nodefaults -no-user-config -display none -no-reboot \
  -kernel "$root/kernel/boot/vmlinuz-$release" -initrd "$work/initial.cpio" \
  -append "console=hvc0 panic=-1 quiet torva_checks=$here/guest-checks.sh torva_ctl=$torvactl torva_utility=$utility torva_kernel=$root/kernel torva_udev=$root/udev" \
  -device virtio-serial-pci -chardev file,id=console,path="$work/console.log" -device virtconsole,chardev=console \
  -fsdev local,id=hostroot,path=/,security_model=none,readonly=on,multidevs=remap \
  -device virtio-9p-pci,fsdev=hostroot,mount_tag=hostroot \
  -chardev pipe,id=uart,path="$work/uart-pipe" -serial chardev:uart \
  -chardev serial,id=cts,path="$line_of_cts" -serial chardev:cts \
  -device qemu-xhci,id=xhci -chardev serial,id=cable-line,path="$line_of_cable" \
  -device usb-serial,id=cable,bus=xhci.0,chardev=cable-line \
  -monitor pipe:"$work/monitor" >"$work/qemu.log" 2>&1 &
qemu=$!
pids+=($qemu)
cat "$line_of_uart" >"$work/uart-pipe.in" &
pids+=($!)
cat "$work/uart-pipe.out" >"$line_of_uart" &
pids+=($!)
cat "$work/monitor.out" >"$work/monitor.log" &
pids+=($!)
exec 3<>"$work/monitor.in"

# --- Wait for the verdict; take the cable out when the machine asks.
unplugged=false
deadline=$((SECONDS + 900))
while kill -0 "$qemu" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
  if ! $unplugged && grep -q "torva-kernel-check: unplug now" "$work/console.log" 2>/dev/null; then
    echo "device_del cable" >&3
    unplugged=true
  fi
  sleep 0.2
done
if kill -0 "$qemu" 2>/dev/null; then
  echo "the machine did not finish within 15 minutes"
  kill "$qemu"
fi
exec 3>&-

echo "--- the machine's console"
tr -d '\r' <"$work/console.log"
echo "--- qemu"
cat "$work/qemu.log"
echo "--- measured: $((SECONDS - started)) s in all"

verdict=$(tr -d '\r' <"$work/console.log" | sed -n 's/^torva-kernel-check: \([0-9]* passed, [0-9]* failed\)$/\1/p' | tail -1)
[ -n "$verdict" ] || { echo "the machine gave no verdict"; exit 1; }
echo "kernel check: $verdict"
case "$verdict" in
  *" 0 failed") exit 0 ;;
  *) exit 1 ;;
esac
