#!/bin/busybox sh
# The test machine's first process, from its small initial file system: it
# loads what it takes to reach the host's files (virtio, 9p, overlay), lays a
# writable layer in memory over them, and hands over to the checks there.
# The kernel gives its unknown "name=value" parameters to this process as
# environment variables: torva_checks names the checks' script on the host.
bb=/bin/busybox
$bb mkdir -p /proc /sys /dev /lower /layer /newroot
$bb mount -t proc proc /proc
$bb mount -t sysfs sysfs /sys
$bb mount -t devtmpfs devtmpfs /dev

for module in $($bb cat /modules.order); do
  $bb insmod "/modules/$module" || echo "torva-kernel-check: cannot load $module"
done
# The console is the virtio one, there only now that its driver is loaded.
for _ in $($bb seq 1 150); do [ -c /dev/hvc0 ] && break; $bb sleep 0.2; done
[ -c /dev/hvc0 ] && exec >/dev/hvc0 2>&1 </dev/null

fail() {
  echo "torva-kernel-check: $*"
  echo o >/proc/sysrq-trigger
  $bb sleep 60
}

$bb mount -t 9p -o trans=virtio,version=9p2000.L,ro,msize=524288 hostroot /lower || fail "cannot mount the host's files"
$bb mount -t tmpfs -o size=512m tmpfs /layer || fail "cannot make the writable layer"
$bb mkdir -p /layer/upper /layer/work
$bb mount -t overlay overlay -o lowerdir=/lower,upperdir=/layer/upper,workdir=/layer/work /newroot ||
  fail "cannot lay the writable layer over the host's files"
for mounted in dev proc sys; do $bb mount --move "/$mounted" "/newroot/$mounted"; done
exec $bb switch_root /newroot /bin/sh "$torva_checks"
