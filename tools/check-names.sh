#!/bin/bash
# Fails when a deliverable is not in the output folder under its exact file name (letter case
# included): check-names.sh <folder> <file name>...
set -u
dir=$1; shift
bad=0
for name in "$@"; do
  if [ ! -f "$dir/$name" ]; then
    echo "missing: $name"; bad=1
  fi
done
[ $bad -eq 0 ] && echo "$# deliverables present"
exit $bad
