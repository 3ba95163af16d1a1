#!/bin/bash
# The archiver bindings end to end under Wine: a real ZIP and a real tar.gz are extracted,
# each into a folder named after it, and a folder with a Japanese name is packed into a
# real ZIP, all through the per-file dispatcher (tools/demo/qvdemo.cpp) and the stand-in
# libraries. Prints the resulting folders and the run log.
# Usage: tools/demo.sh <build dir>   (a built x86_64 build folder)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
for f in tests/qvdemo.exe standins/UNZIP32.DLL standins/TAR32.DLL standins/ZIP32J.DLL standins/ZIP32.DLL; do
  [ -f "$build/$f" ] || { echo "demo: $build/$f is missing; build first" >&2; exit 1; }
done
for tool in zip unzip tar iconv; do
  command -v "$tool" >/dev/null || { echo "demo: '$tool' is needed (make setup installs it)" >&2; exit 1; }
done

wine_dir=$build/wine
"$root/tools/wine-env.sh" start "$wine_dir" >/dev/null
trap '"$root/tools/wine-env.sh" stop "$wine_dir"' EXIT
demo=$wine_dir/prefix/drive_c/quorvan-demo
win='C:\quorvan-demo'

# The driver and the libraries it loads, side by side as they would be installed.
rm -rf "$demo"
mkdir -p "$demo/out" "$demo/archives" "$demo/src"
cp "$build/tests/qvdemo.exe" "$build/standins/UNZIP32.DLL" "$build/standins/TAR32.DLL" \
   "$build/standins/ZIP32J.DLL" "$build/standins/ZIP32.DLL" "$demo/"

# A small tree: a ZIP of a report folder (Debian's zip stores names in UTF-8, the libraries
# read code page 932, so the names inside stay ASCII), a tar.gz of some notes, and a folder
# to pack whose name holds characters that end in the byte of a backslash (表, ソ).
(
  cd "$demo/src"
  mkdir -p report/figures notes
  echo "quarterly report" >report/text.txt
  echo "figure data" >report/figures/figure1.csv
  zip -qr "$demo/報告書.zip" report
  echo "first note" >notes/first.txt
  echo "second note" >notes/second.txt
  tar czf "$demo/notes-2024.tar.gz" notes
)
rm -rf "$demo/src"
mkdir -p "$demo/表計算ソフト/data"
echo "budget;1200" >"$demo/表計算ソフト/予算.csv"
echo "raw" >"$demo/表計算ソフト/data/raw.txt"
: >"$demo/empty.lzh"   # refused: the run log gets its error line

echo "== qvdemo.exe: 報告書.zip, notes-2024.tar.gz, the folder 表計算ソフト and an empty empty.lzh"
QV_WINE_DIR=$wine_dir "$root/cmake/wine-run.sh" "$win\\qvdemo.exe" "$win\\out" "$win\\archives" \
  "$win\\報告書.zip" "$win\\notes-2024.tar.gz" "$win\\表計算ソフト" "$win\\empty.lzh" | iconv -f CP932 -t UTF-8 | tr -d '\r' || true

echo
echo "== Extracted (under $win\\out)"
(cd "$demo/out" && find . -type f | sort | sed 's|^\./|  |')
echo
echo "== Packed (under $win\\archives)"
# The names inside are code page 932; unzip would read them as an OEM code page.
list_zip() {
  if command -v python3 >/dev/null; then
    python3 -c 'import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    n = i.filename if i.flag_bits & 0x800 else i.filename.encode("cp437").decode("cp932", "replace")
    print(n)' "$1"
  else
    unzip -Z1 "$1"
  fi
}
(cd "$demo/archives" && for a in *; do echo "  $a"; list_zip "$a" | sort | sed 's|^|      |'; done)
echo
echo "== Run log (QUORVLOG.TXT beside the driver)"
iconv -f CP932 -t UTF-8 "$demo/QUORVLOG.TXT" | tr -d '\r'
