#!/bin/bash
# Drosvel.exe on a real ZIP and a real tar.gz: both are extracted into optimised folders,
# the folders are "opened" by a recorder standing in for the folder program, and the run is
# logged on the Desktop.
# Usage: tools/demo-drosvel.sh <build dir>   (a build with Drosvel.exe and the stand-ins)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
for f in bin/Drosvel.exe standins/7-ZIP32.DLL standins/TAR32.DLL standins/explorer.exe; do
  [ -f "$build/$f" ] || { echo "demo-drosvel: $build/$f is missing; build first" >&2; exit 1; }
done

wine_dir=$build/wine
"$root/tools/wine-env.sh" start "$wine_dir" >/dev/null
trap '"$root/tools/wine-env.sh" stop "$wine_dir"' EXIT
user=$(id -un)
drive_c=$wine_dir/prefix/drive_c
demo=$drive_c/drosvel-demo
win='C:\drosvel-demo'
log=$drive_c/users/$user/Desktop/DROSVEL.LOG

# The program, the two libraries it needs and the recorder as folder program.
rm -rf "$demo" "$log"
mkdir -p "$demo/out" "$demo/src"
cp "$build/bin/Drosvel.exe" "$build/standins/7-ZIP32.DLL" "$build/standins/TAR32.DLL" \
   "$build/standins/explorer.exe" "$demo/"
printf '[Global]\r\nVersions=2261\r\nWriteLog=1\r\n[UnPack]\r\nDestDir=%s\\out\\\r\nOpenDir=1\r\nOpDirCm=%s\\explorer.exe\r\n' \
  "$win" "$win" >"$demo/$user.ini"

# A ZIP with one top folder and a tar.gz with several top-level entries.
(
  cd "$demo/src"
  mkdir -p tool-1.2.3/doc data
  echo "Tool read-me" >tool-1.2.3/README.txt
  echo "Tool manual" >tool-1.2.3/doc/manual.txt
  zip -qr "$demo/tool-1.2.3.zip" tool-1.2.3
  cd data
  echo "first" >first.txt
  mkdir -p notes && echo "a note" >notes/note.txt
  tar czf "$demo/data_2024.tar.gz" first.txt notes
)
rm -rf "$demo/src"

echo "== Drosvel.exe tool-1.2.3.zip data_2024.tar.gz"
QV_WINE_DIR=$wine_dir "$root/cmake/wine-run.sh" "$win\\Drosvel.exe" \
  "$win\\tool-1.2.3.zip" "$win\\data_2024.tar.gz"

# The folder program is started without waiting: give the recorder a moment.
for _ in $(seq 50); do
  [ "$(grep -c $'^explorer.exe\trun' "$demo/journal.txt" 2>/dev/null)" -ge 2 ] && break
  sleep 0.2
done

echo
echo "== Destinations opened (folder program command lines)"
grep $'^explorer.exe\trun' "$demo/journal.txt" 2>/dev/null | cut -f3 | iconv -f CP932 -t UTF-8 || echo "(none)"
echo
echo "== Extracted files (under $win\\out)"
(cd "$demo/out" && find . -type f | sort | sed 's|^\./|  |')
echo
echo "== Desktop log (DROSVEL.LOG)"
[ -f "$log" ] && iconv -f CP932 -t UTF-8 "$log" | tr -d '\r' || echo "(none)"
