#!/bin/bash
# Makes sure this machine runs 32-bit x86 Linux programs, which the 32-bit
# Wine loader is, and says which route it takes. The native route comes
# first; where the kernel cannot execute 32-bit programs, qemu-i386 is
# registered with binfmt_misc (as root; the entry lasts until reboot, so it
# is registered only when missing).
set -euo pipefail

probe=/usr/lib/wine/wine # wine32's loader, a 32-bit program
binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/qemu-i386

route() {
  if [[ -e $entry ]] && head -n 1 "$entry" | grep -qx enabled; then
    echo "32-bit programs run through qemu-i386 (binfmt_misc)"
  else
    echo "32-bit programs run natively"
  fi
}

if "$probe" --version >/dev/null 2>&1; then
  route
  exit 0
fi

mountpoint -q "$binfmt" || mount -t binfmt_misc binfmt_misc "$binfmt"
if [[ -e $entry ]]; then
  echo 1 >"$entry"
else
  # An i386 ELF executable or shared object; 'F' opens the interpreter now,
  # so that it serves whatever root the program later sees.
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf '%s' ":qemu-i386:M::$magic:$mask:$(command -v qemu-i386):F" \
    >"$binfmt/register"
fi
if ! "$probe" --version >/dev/null 2>&1; then
  echo "32-bit programs cannot run here, natively or through qemu-i386" >&2
  exit 1
fi
route
