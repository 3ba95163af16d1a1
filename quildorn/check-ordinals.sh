#!/bin/bash
# Checks that a DLL exports exactly the plain names of its .def file, each under the
# ordinal given there.   check-ordinals.sh <objdump> <dll> <def file>
set -u
objdump=$1 dll=$2 def=$3
want=$(awk '/^[ \t]+[A-Za-z_][A-Za-z0-9_]* +@[0-9]+/ {sub("@", "", $2); print $2, $1}' "$def" | sort)
have=$("$objdump" -p "$dll" | awk '
  /^Export Address Table -- Ordinal Base/ {base = $NF}
  /^\[Ordinal\/Name Pointer\] Table/ {on = 1; next}
  on && /^\t\[/ {gsub(/[][]/, " "); print $1 + base, $NF; next}
  on {on = 0}' | sort)
if [ -z "$want" ]; then echo "no exports in $def"; exit 1; fi
if [ "$have" != "$want" ]; then
  echo "exports differ: $dll"; diff <(echo "$want") <(echo "$have"); exit 1
fi
echo "$(echo "$want" | wc -l) exports checked: $dll"
