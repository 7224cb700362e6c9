#!/bin/bash
# wine-run.sh LOADER PREFIX PROGRAM [ARGUMENT...]: runs a Windows program
# with the Wine loader LOADER (wine for 32-bit programs, wine64 for 64-bit
# ones) in the prefix PREFIX, which is made on first use. Standard input,
# output, error and the exit status are the program's.
set -euo pipefail
# Wine takes only an absolute prefix.
loader=$1 prefix=$(realpath -m "$2")
shift 2
export WINEPREFIX=$prefix WINEDEBUG=-all

# Runs in one prefix take turns. Wine's own start-up check of the prefix
# (wineboot) is left out to keep runs short, and without it a second
# program that starts while another one starts waits for an event that
# never comes. Wine's processes do not keep the lock.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
# The prefix is made once, by whichever run comes first; under qemu this
# takes about a minute.
if [[ ! -f $prefix/system.reg ]]; then
  timeout 600 "$loader" wineboot -i >/dev/null 2>&1 9>&-
  timeout 120 wineserver -w 9>&-
fi
status=0
WINEDLLOVERRIDES=wineboot.exe=d timeout 300 "$loader" "$@" 9>&- || status=$?
exit "$status"
