#!/bin/bash
# Speed and memory figures of QUORVAN.EXE and Drosvel.exe, each as a ratio against a program
# that makes the same archiver-library calls directly (tools/bench/), measured side by side in
# one run under one Wine environment of its own (<build dir>/bench-wine, made like the tests'
# one). The wineserver, the display and every program run pinned to one CPU (taskset), since
# Wine's cost per wineserver request jumps when the two land on different CPUs; the programs
# of a pair run alternately, and the medians are printed.
# Usage: tools/bench.sh <build dir>   (a built x86_64 build folder)
#   BENCH_CPU   the CPU to pin to (default: the last one)
#   BENCH_RUNS  runs of each program per figure (default 9; at most 5 for the 1,000-archive figures)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
for f in bin/QUORVAN.EXE bin/Drosvel.exe standins/UNZIP32.DLL bench/qvbench.exe bench/unzip_calls.exe \
         bench/minimal_dialog.exe; do
  [ -f "$build/$f" ] || { echo "bench: $build/$f is missing; build first" >&2; exit 1; }
done
for tool in zip taskset /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench: '$tool' is needed (make setup installs it)" >&2; exit 1; }
done
cpu=${BENCH_CPU:-$(($(nproc) - 1))}
runs=${BENCH_RUNS:-9}
runs_large=$(( runs < 5 ? runs : 5 ))
pin() { taskset -c "$cpu" "$@"; }

wine_dir=$build/bench-wine
export QV_WINE_DIR=$wine_dir
pin "$root/tools/wine-env.sh" start "$wine_dir" >/dev/null
trap '"$root/tools/wine-env.sh" stop "$wine_dir"' EXIT
wine() { pin "$root/cmake/wine-run.sh" "$@" 2>>"$wine_dir/stderr.txt"; }

# The programs side by side as installed, with the one library the archives need and the
# folder program's recorder (never started: the runs pass -e- and Drosvel's OpenDir is off).
base=$wine_dir/prefix/drive_c/qvbench
win='C:\qvbench'
rm -rf "$base"
mkdir -p "$base/in" "$base/cmd"
cp "$build/bin/QUORVAN.EXE" "$build/bin/Drosvel.exe" "$build/standins/UNZIP32.DLL" \
   "$build/standins/explorer.exe" "$build/bench/"*.exe "$base/"
printf '[Global]\r\nVersions=2261\r\n[UnPack]\r\nDestDir=%s\\dout\r\nOpenDir=0\r\n' "$win" \
  >"$base/$(id -un | tr -c 'A-Za-z0-9_\n-' _).ini"

# 1,000 small real ZIPs of three files each, made with Debian's zip; the first 100 are the
# small set. Names end in a letter, so Drosvel.exe strips no version suffix from them.
(
  cd "$base/in"
  mkdir src
  for i in $(seq -w 1 1000); do
    for f in a b c; do echo "$f of archive $i" >"src/$f.txt"; done
    (cd src && zip -q "../p${i}q.zip" a.txt b.txt c.txt)
  done
  rm -rf src
)
archives() { for i in $(seq -w 1 1000 | head -n "$1"); do printf ' %s\\in\\p%sq.zip' "$win" "$i"; done; }

# A command file per run: the launcher starts the line as it stands.
command_file() {  # name, command line
  printf '%s' "$2" >"$base/cmd/$1.txt"
}
for n in 100 1000; do
  list=$(archives $n)
  command_file "quorvan-$n" "$win\\QUORVAN.EXE -d$win\\out -e-$list"
  command_file "wrappers-$n" "$win\\unzip_calls.exe wrappers $win\\out$list"
  command_file "bare-$n" "$win\\unzip_calls.exe bare $win\\out$list"
  command_file "drosvel-$n" "$win\\Drosvel.exe$list"
  command_file "drosvel_calls-$n" "$win\\unzip_calls.exe drosvel $win\\dout$list"
  command_file "drosvel_probing-$n" "$win\\unzip_calls.exe drosvel_probing $win\\dout$list"
done
command_file quorvan-dialog "$win\\QUORVAN.EXE"
command_file minimal-dialog "$win\\minimal_dialog.exe"

clean() { rm -rf "$base/out" "$base/dout" "$base/journal.txt"; }
# Every run must have done all its work: three files per archive.
check_output() {  # run name, archive count
  local made
  made=$(find "$base/out" "$base/dout" -type f 2>/dev/null | wc -l)
  [ "$made" -eq $(( $2 * 3 )) ] || { echo "bench: $1 extracted $made files, not $(( $2 * 3 ))" >&2; exit 1; }
}
# Seconds of one timed run.
timed() {  # run name, archive count
  clean
  local out
  out=$(wine "$win\\qvbench.exe" run "$win" "$win\\cmd\\$1.txt" | tr -d '\r')
  [ "${out#* }" = 0 ] || { echo "bench: $1 ended with exit code ${out#* }" >&2; exit 1; }
  check_output "$1" "$2"
  echo "${out% *}"
}
visible() {  # run name
  wine "$win\\qvbench.exe" visible "$win" "$win\\cmd\\$1.txt" | tr -d '\r'
}

# Before timing: the drivers must make the programs' own calls. The stand-in's journal gives
# the calls, Wine's loader trace the loads of UNZIP32.DLL (five per archive for the bindings,
# one for Drosvel.exe) and the failed loads of the absent libraries of Drosvel.exe's table
# (each tried once per process, lines "tried"); handles and buffer addresses are left out of
# the comparison.
table_libraries='UNLHA32|UNZIP32|7-ZIP32|CAB32|TAR32|BGA32|YZ1|UNRAR32|XACRETT|JACK32'
journal_of() {  # program and arguments
  clean
  WINEDEBUG=+loaddll,warn+module pin "$root/cmake/wine-run.sh" "$@" 2>"$base/loads.txt" >/dev/null || true
  echo "loads $(grep -c 'Loaded L".*UNZIP32.DLL"' "$base/loads.txt")"
  grep -oE "Failed to load module L\"($table_libraries)\.DLL\"" "$base/loads.txt" | sort | uniq -c |
    sed -E 's/^ *([0-9]+) Failed to load module L"(.*)"/tried \2 \1/'
  tr -d '\r' <"$base/journal.txt" | sed -E 's/\tcwd=.*//; s/\t[0-9]{6,}/\t#/g'
}
without_tries() { grep -v '^tried ' || true; }
same_calls() {  # label, program run, driver run
  if ! diff <(echo "$2") <(echo "$3") >"$base/calls.diff"; then
    echo "bench: the $1 driver no longer makes the program's calls:" >&2
    cat "$base/calls.diff" >&2
    exit 1
  fi
}
three=$(for i in 001 002 003; do echo "$win\\in\\p0${i}q.zip"; done)
# shellcheck disable=SC2086
same_calls wrappers "$(journal_of "$win\\QUORVAN.EXE" "-d$win\\out" -e- $three | without_tries)" \
  "$(journal_of "$win\\unzip_calls.exe" wrappers "$win\\out" $three)"
# shellcheck disable=SC2086
drosvel_calls=$(journal_of "$win\\Drosvel.exe" $three)
# shellcheck disable=SC2086
same_calls Drosvel "$(without_tries <<<"$drosvel_calls")" \
  "$(journal_of "$win\\unzip_calls.exe" drosvel "$win\\dout" $three)"
# shellcheck disable=SC2086
same_calls "Drosvel probing" "$drosvel_calls" \
  "$(journal_of "$win\\unzip_calls.exe" drosvel_probing "$win\\dout" $three)"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Pairs run alternately: program, its driver, program, driver...
declare -A seconds
measure() {  # archive count, number of runs, run names...
  local n=$1 count=$2 name
  shift 2
  for name in "$@"; do timed "$name-$n" "$n" >/dev/null; done   # warm: registry defaults, caches
  for _ in $(seq "$count"); do
    for name in "$@"; do seconds[$name-$n]+="$(timed "$name-$n" "$n") "; done
  done
  for name in "$@"; do
    seconds[$name-$n]=$(tr ' ' '\n' <<<"${seconds[$name-$n]}" | grep . | median)
  done
}
measure_visible() {  # number of runs, run names...
  local count=$1 name
  shift
  for name in "$@"; do visible "$name" >/dev/null; done
  for _ in $(seq "$count"); do
    for name in "$@"; do seconds[$name]+="$(visible "$name") "; done
  done
  for name in "$@"; do seconds[$name]=$(tr ' ' '\n' <<<"${seconds[$name]}" | grep . | median); done
}

peak_kb() {  # run name; the largest resident set of the program's process
  clean
  # shellcheck disable=SC2046
  pin /usr/bin/time -f %M -o "$base/peak.txt" "$root/cmake/wine-run.sh" $(cat "$base/cmd/$1.txt") \
    >/dev/null 2>&1 || true
  cat "$base/peak.txt"
}

measure 100 "$runs" quorvan wrappers bare drosvel drosvel_calls drosvel_probing
measure 1000 "$runs_large" quorvan wrappers bare
measure_visible "$runs" quorvan-dialog minimal-dialog
peak_q100=$(peak_kb quorvan-100)
peak_q1000=$(peak_kb quorvan-1000)
peak_w100=$(peak_kb wrappers-100)
peak_w1000=$(peak_kb wrappers-1000)

s() { printf '%.3f s' "${seconds[$1]}"; }
echo "make bench: x86_64 under Wine, wineserver and programs pinned to CPU $cpu (taskset);"
echo "medians of $runs alternating runs ($runs_large at 1,000 archives); real ZIPs of three files, stand-in UNZIP32.DLL"
echo
echo "QUORVAN.EXE command-line run (-d<folder> -e-), against unzip_calls.exe making the same"
echo "wrapper calls (5 loads and frees, 1 check, 1 command per archive):"
for n in 100 1000; do
  printf '  %5s archives: %sx the driver (%s against %s); %sx the bare limit of 1 load, 1 command per archive (%s)\n' \
    "$n" "$(ratio "${seconds[quorvan-$n]}" "${seconds[wrappers-$n]}")" "$(s "quorvan-$n")" "$(s "wrappers-$n")" \
    "$(ratio "${seconds[quorvan-$n]}" "${seconds[bare-$n]}")" "$(s "bare-$n")"
done
printf '  1,000 against 100 archives: %sx (the driver %sx)\n' \
  "$(ratio "${seconds[quorvan-1000]}" "${seconds[quorvan-100]}")" \
  "$(ratio "${seconds[wrappers-1000]}" "${seconds[wrappers-100]}")"
printf '  peak memory: %s KB at 1,000 archives, %s KB at 100 (the driver %s KB and %s KB)\n' \
  "$peak_q1000" "$peak_q100" "$peak_w1000" "$peak_w100"
echo
printf 'QUORVAN.EXE settings dialog, start to visible: %sx a minimal Win32 dialog program (%s against %s)\n' \
  "$(ratio "${seconds[quorvan-dialog]}" "${seconds[minimal-dialog]}")" "$(s quorvan-dialog)" "$(s minimal-dialog)"
echo
printf 'Drosvel.exe over 100 archives: %sx unzip_calls.exe making its calls (1 load, 3 checks, the listing, 1 command per archive) (%s against %s)\n' \
  "$(ratio "${seconds[drosvel-100]}" "${seconds[drosvel_calls-100]}")" "$(s drosvel-100)" "$(s drosvel_calls-100)"
printf '  and %sx the driver that also tries the seven absent libraries of its table, once each as Drosvel.exe does (%s)\n' \
  "$(ratio "${seconds[drosvel-100]}" "${seconds[drosvel_probing-100]}")" "$(s drosvel_probing-100)"
