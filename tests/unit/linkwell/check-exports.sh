#!/bin/bash
# LINKWELL.KVX exports exactly its seven plain names under ordinals 1 to 7, and
# KvxUnpackArchive (4) and KvxPackArchive (5) are one function.
#   check-exports.sh <objdump> <LINKWELL.KVX>
set -u
objdump=$1 file=$2
dump=$("$objdump" -p "$file") || exit 1
want="1 KvxGetVersion
2 KvxGetProtocolVersion
3 KvxCheckArchive
4 KvxUnpackArchive
5 KvxPackArchive
6 KvxConfigDialog
7 KvxConfigName"
# "[   n] Name": n is the index into the address table, the ordinal is n + 1.
have=$(echo "$dump" | awk '/^\[Ordinal\/Name Pointer\] Table/ {on=1; next}
  on && /^\t\[/ {gsub(/[\[\]]/, ""); print $1 + 1, $NF; next} on {on=0}' | sort -n)
if [ "$have" != "$want" ]; then
  echo "exports differ:"; diff <(echo "$want") <(echo "$have"); exit 1
fi
# "[   n] +base[   o] rva Export RVA"
rvas=$(echo "$dump" | awk '/^Export Address Table -- Ordinal Base/ {on=1; next}
  on && /Export RVA/ {print $(NF-2); next} on && /^$/ {on=0}')
count=$(echo "$rvas" | wc -l)
unpack=$(echo "$rvas" | sed -n 4p) pack=$(echo "$rvas" | sed -n 5p)
distinct=$(echo "$rvas" | sort -u | wc -l)
if [ "$count" -ne 7 ] || [ "$unpack" != "$pack" ] || [ "$distinct" -ne 6 ]; then
  echo "address table: $count entries, unpack $unpack, pack $pack, $distinct distinct"; exit 1
fi
echo "LINKWELL.KVX: 7 exports, ordinals 1-7, KvxPackArchive = KvxUnpackArchive"
