#!/bin/bash
# make bench: speed and memory of QUORVAN.EXE against drivers that make the same library
# calls directly, measured side by side in one Wine environment of its own. The wineserver
# and every program run pinned to one CPU (unpinned, Wine's cost per request drifts by half
# from run to run); each pair runs alternately and the medians are compared.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/x86_64
bench=$build/bench
runs=${BENCH_RUNS:-5}
cpu=${BENCH_CPU:-0}

make -C "$root" --no-print-directory build-x86_64 >/dev/null
mkdir -p "$bench"
cxx="x86_64-w64-mingw32-g++-posix -O2 -std=c++17 -fexec-charset=CP932 -static -static-libgcc -static-libstdc++"
$cxx -I "$root/bindings" "$root/tools/bench/wrapper_driver.cpp" "$build/bindings/libqv_bindings.a" -llz32 \
     -o "$bench/wrapper_driver.exe"
$cxx -mwindows "$root/tools/bench/min_dialog.cpp" -o "$bench/min_dialog.exe"
$cxx "$root/tools/bench/timer.cpp" -lpsapi -o "$bench/timer.exe"
$cxx "$root/tools/bench/drosvel_driver.cpp" -o "$bench/drosvel_driver.exe"

# The Wine environment of the bench, started and ended here.
env_dir=$bench/wine
"$root/tools/wine-env.sh" start "$env_dir" >/dev/null
trap '"$root/tools/wine-env.sh" stop "$env_dir" >/dev/null' EXIT
export WINEPREFIX=$env_dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export DISPLAY=$(cat "$env_dir/display") LC_ALL=ja_JP.UTF-8
for pid in $(pgrep -x wineserver || true); do
  if tr '\0' '\n' </proc/$pid/environ 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
    taskset -cp "$cpu" "$pid" >/dev/null
  fi
done
wine() { taskset -c "$cpu" /usr/lib/wine/wine64 "$@"; }
winpath() { echo "Z:${1//\//\\}"; }

work=$bench/work
rm -rf "$work"
mkdir -p "$work/z"
cp "$build/bin/QUORVAN.EXE" "$build/bin/Drosvel.exe" "$build/standins/UNZIP32.DLL" "$bench/wrapper_driver.exe" \
   "$bench/drosvel_driver.exe" "$bench/min_dialog.exe" "$bench/timer.exe" "$work/"
cp "$build/standins/UNLHA32.DLL" "$build/standins/ZIP32J.DLL" "$build/standins/ZIP32.DLL" "$work/"
for i in 1 2 3; do echo "file $i of the bench" >"$work/f$i.txt"; done
( cd "$work" && for i in $(seq 1000); do zip -q "z/z$i.zip" f1.txt f2.txt f3.txt; done )

key='HKCU\Software\Velkor\Quorvan'
wine reg add "$key\\Output" /v DestDir /t REG_SZ /d "$(winpath "$work/out")" /f >/dev/null 2>&1
wine reg add "$key\\Output" /v OpenFolder /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v NotShowErrLog /t REG_SZ /d "" /f >/dev/null 2>&1

zdir=$(winpath "$work/z")
out=$(winpath "$work/out")
names() { for i in $(seq "$1"); do printf ' z%d.zip' "$i"; done; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
timed() {   # timed MODE COMMAND...: one start, "<ms> <peak KB>"
  rm -rf "$work/out"; mkdir -p "$work/out"; rm -f "$work/journal.txt"
  wine "$work/timer.exe" "$@" 2>/dev/null | tr -d '\r'
}

echo "All figures: medians of $runs alternating runs, wineserver and programs pinned to CPU $cpu."
declare -A ms
for n in 100 1000; do
  args=$(names "$n")
  : >"$bench/q$n" ; : >"$bench/w$n" ; : >"$bench/b$n"
  for _ in $(seq "$runs"); do
    timed run "$zdir" "$(winpath "$work/QUORVAN.EXE")" $args >>"$bench/q$n"
    [ -f "$work/journal.txt" ] && grep -a $'\tUnZip\t' "$work/journal.txt" | cut -f4 >"$bench/q$n.commands"
    timed run "$zdir" "$(winpath "$work/wrapper_driver.exe")" wrappers "$out" $args >>"$bench/w$n"
    [ -f "$work/journal.txt" ] && grep -a $'\tUnZip\t' "$work/journal.txt" | cut -f4 >"$bench/w$n.commands"
    timed run "$zdir" "$(winpath "$work/wrapper_driver.exe")" bare "$out" $args >>"$bench/b$n"
  done
  ms[q$n]=$(cut -d' ' -f1 "$bench/q$n" | median)
  ms[w$n]=$(cut -d' ' -f1 "$bench/w$n" | median)
  ms[b$n]=$(cut -d' ' -f1 "$bench/b$n" | median)
  same=no; cmp -s "$bench/q$n.commands" "$bench/w$n.commands" && same=yes
  echo "$n archives: QUORVAN.EXE ${ms[q$n]} ms, same wrapper calls ${ms[w$n]} ms, bare limit ${ms[b$n]} ms" \
       "(library commands identical: $same; commands run: $(wc -l <"$bench/q$n.commands"))"
  awk -v q="${ms[q$n]}" -v w="${ms[w$n]}" -v b="${ms[b$n]}" -v n="$n" \
    'BEGIN { printf "  ratio to the wrapper calls %.2fx (goal 1.1x at 100), to the bare limit %.2fx\n", q/w, q/b }'
done
awk -v a="${ms[q100]}" -v b="${ms[q1000]}" \
  'BEGIN { printf "1000 archives cost %.2fx 100 archives (goal at most 10.5x)\n", b/a }'
echo "peak working set of the 1000-archive run: $(cut -d' ' -f2 "$bench/q1000" | median) KB"

: >"$bench/dq"; : >"$bench/dm"
for _ in $(seq "$runs"); do
  wine "$work/timer.exe" visible "$(winpath "$work")" "$(winpath "$work/QUORVAN.EXE")" 2>/dev/null | tr -d '\r' >>"$bench/dq"
  wine "$work/timer.exe" visible "$(winpath "$work")" "$(winpath "$work/min_dialog.exe")" 2>/dev/null | tr -d '\r' >>"$bench/dm"
done
dq=$(cut -d' ' -f1 "$bench/dq" | median); dm=$(cut -d' ' -f1 "$bench/dm" | median)
awk -v q="$dq" -v m="$dm" \
  'BEGIN { printf "settings dialog to visible: %s ms against a minimal dialog %s ms: %.2fx (goal 1.3x)\n", q, m, q/m }'

# Drosvel.exe over the same 100 archives against its own call pattern (its INI beside it;
# it resolves paths against its own folder).
printf '[Global]\r\nVersions=2261\r\nWriteLog=0\r\n[UnPack]\r\nDestDir=%s\\\r\nOpenDir=0\r\n' "$out" \
  >"$work/$(id -un).ini"
: >"$bench/dd"; : >"$bench/dv"
args=$(for i in $(seq 100); do printf ' z\\z%d.zip' "$i"; done)
wdir=$(winpath "$work")
for _ in $(seq "$runs"); do
  timed run "$wdir" "$(winpath "$work/Drosvel.exe")" $args >>"$bench/dd"
  cut -f1,2 "$work/journal.txt" >"$bench/dd.calls"
  timed run "$wdir" "$(winpath "$work/drosvel_driver.exe")" "$out\\z\\" $args >>"$bench/dv"
  cut -f1,2 "$work/journal.txt" >"$bench/dv.calls"
done
dd=$(cut -d' ' -f1 "$bench/dd" | median); dv=$(cut -d' ' -f1 "$bench/dv" | median)
same=no; cmp -s "$bench/dd.calls" "$bench/dv.calls" && same=yes
awk -v d="$dd" -v v="$dv" -v s="$same" \
  'BEGIN { printf "Drosvel.exe over 100 archives: %s ms against its own calls %s ms: %.2fx (goal 1.1x; call pattern identical: %s)\n", d, v, d/v, s }'
