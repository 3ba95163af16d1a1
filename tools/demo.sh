#!/bin/bash
# QUORVAN.EXE's command-line run under Wine, as the shell starts it for a Send To: a real ZIP
# and a real tar.gz are extracted, each into a folder named after it, and a folder with a
# Japanese name is packed into a real ZIP, all through the stand-in libraries beside the
# program. A file that is no archive gets its line in the run log, which the program then
# "opens" with the text-editor recorder. Prints the resulting folders, what the program
# started and the run log.
# Usage: tools/demo.sh <build dir>   (a built x86_64 build folder)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
standins=(UNZIP32.DLL TAR32.DLL ZIP32J.DLL ZIP32.DLL explorer.exe notepad.exe)
for f in bin/QUORVAN.EXE "${standins[@]/#/standins/}"; do
  [ -f "$build/$f" ] || { echo "demo: $build/$f is missing; build first" >&2; exit 1; }
done
for tool in zip unzip tar iconv; do
  command -v "$tool" >/dev/null || { echo "demo: '$tool' is needed (make setup installs it)" >&2; exit 1; }
done

wine_dir=$build/wine
"$root/tools/wine-env.sh" start "$wine_dir" >/dev/null
trap '"$root/tools/wine-env.sh" stop "$wine_dir"' EXIT
wine() { QV_WINE_DIR=$wine_dir "$root/cmake/wine-run.sh" "$@"; }
demo=$wine_dir/prefix/drive_c/quorvan-demo
win='C:\quorvan-demo'

# The program and the libraries it loads side by side, as they are installed; the folder
# program and the text editor are recorders that note how they were started.
rm -rf "$demo"
mkdir -p "$demo/app" "$demo/out" "$demo/src"
cp "$build/bin/QUORVAN.EXE" "${standins[@]/#/$build/standins/}" "$demo/app/"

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

# Dropped folders are packed, as ZIP level 5 (the settings dialog's choice, here set directly).
key='HKCU\Software\Velkor\Quorvan\FilePack'
wine reg add "$key" /v FolderDrop /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine reg add "$key" /v PackFileExp /t REG_DWORD /d 15 /f >/dev/null 2>&1

echo "== QUORVAN.EXE -d$win\\out 報告書.zip notes-2024.tar.gz 表計算ソフト empty.lzh"
cd "$demo"
wine "$win\\app\\QUORVAN.EXE" "-d$win\\out" "$win\\報告書.zip" "$win\\notes-2024.tar.gz" \
  "$win\\表計算ソフト" "$win\\empty.lzh" 2> >(grep -v 'FS volume label' >&2)
echo "   exit code $?"
# The recorders are started with WinExec and may still be writing.
started() { grep -a '\.exe	run	' "$demo/app/journal.txt" 2>/dev/null | cut -f1,3; }
for _ in $(seq 50); do
  [ "$(started | wc -l)" -ge 3 ] && break
  sleep 0.1
done

echo
echo "== Extracted and packed (under $win\\out)"
(cd "$demo/out" && find . -type f | sort | sed 's|^\./|  |')
# The names inside are code page 932; unzip would read them as an OEM code page.
list_zip() {
  python3 -c 'import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    n = i.filename if i.flag_bits & 0x800 else i.filename.encode("cp437").decode("cp932", "replace")
    print(n)' "$1"
}
for a in "$demo"/out/*.zip; do
  echo "  inside ${a##*/}:"
  list_zip "$a" | sort | sed 's|^|      |'
done
echo
echo "== Programs QUORVAN.EXE started (the recorders' journal)"
started | iconv -f CP932 -t UTF-8 | tr -d '\r' | sed 's|^|  |'
echo
echo "== Run log (QUORVLOG.TXT beside the program)"
iconv -f CP932 -t UTF-8 "$demo/app/QUORVLOG.TXT" | tr -d '\r'
