#!/bin/bash
# Fails when a built program or DLL imports a MinGW runtime DLL (libgcc, libstdc++,
# winpthread, zlib): everything must be linked in statically.
set -u
objdump=$1; shift
bad=0 count=0
for dir in "$@"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' f; do
    count=$((count + 1))
    if "$objdump" -p "$f" | grep -i -E 'DLL Name: *(libgcc|libstdc|libwinpthread|zlib1|libz)' ; then
      echo "not static: $f"; bad=1
    fi
  done < <(find "$dir" -maxdepth 1 -type f \( -iname '*.exe' -o -iname '*.dll' -o -iname '*.kvx' \) -print0)
done
echo "$count binaries checked"
[ "$count" -gt 0 ] && exit $bad
echo "no binaries found"; exit 1
