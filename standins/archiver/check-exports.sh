#!/bin/bash
# Checks that every archiver stand-in exports exactly its plain names (no stdcall decoration,
# nothing more, nothing less).   check-exports.sh <objdump> <standin folder> <expected list>
set -u
objdump=$1 dir=$2 list=$3
bad=0 count=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  rel=${line%%:*}
  want=$(echo "${line#*:}" | tr ' ' '\n' | sed '/^$/d' | sort)
  file="$dir/$rel"
  if [ ! -f "$file" ]; then echo "missing: $rel"; bad=1; continue; fi
  count=$((count + 1))
  have=$("$objdump" -p "$file" | awk '/^\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^\t\[/ {print $NF; next} on {on=0}' | sort)
  if [ "$have" != "$want" ]; then
    echo "exports differ: $rel"; diff <(echo "$want") <(echo "$have"); bad=1
  fi
done < "$list"
echo "$count stand-ins checked"
[ "$count" -gt 0 ] && exit $bad
exit 1
