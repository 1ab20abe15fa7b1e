#!/usr/bin/env bash
# Builds the fuzzer of the answer path with clang into build-fuzz/ and runs it on
# one core for the given number of seconds (45 when none is given) on the kept
# corpus: fuzz/corpus/seeds/ (written by hand) and fuzz/corpus/found/ (what earlier
# runs found, minimised). Then it reads three inputs of one megabyte each once.
#
#   bash fuzz/run.sh               the bounded run that scripts/test.sh does
#   bash fuzz/run.sh 3600 --keep   an hour, then what it found is merged into
#                                  fuzz/corpus/found/ (commit that folder)
#
# Without --keep the repository stays as it was; new finds stay in build-fuzz/.
# A fault stops the run with its input saved in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=45
keep=0
for arg in "$@"; do
  case "$arg" in
    --keep) keep=1 ;;
    '' | *[!0-9]*) echo "usage: bash fuzz/run.sh [SECONDS] [--keep]" >&2; exit 2 ;;
    *) seconds="$arg" ;;
  esac
done

. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

out=build-fuzz
CC=clang CXX=clang++ cmake -S fuzz -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j2
fuzzer="$out/fuzz_answer"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$out/artifacts"
checks=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$out/artifacts/")

# What this run finds goes to the first folder, a scratch one.
now="$out/found-now"
rm -rf "$now"
mkdir -p "$now"
corpus=(fuzz/corpus/seeds)
[ -d fuzz/corpus/found ] && corpus+=(fuzz/corpus/found)
"$fuzzer" "${checks[@]}" -max_len=4096 -dict=fuzz/answer.dict -print_final_stats=1 \
  -max_total_time="$seconds" "$now" "${corpus[@]}"

# A pasted megabyte: a row of digits, one with a comma at its end, and a seven in
# the middle of blanks. Each must be read once within the time-out, whole.
big="$out/megabyte"
rm -rf "$big"
mkdir -p "$big"
head -c 1048576 /dev/zero | tr '\0' '7' >"$big/digits"
{ head -c 1048575 /dev/zero | tr '\0' '9'; printf ','; } >"$big/digits-and-comma"
{ head -c 524288 /dev/zero | tr '\0' ' '; printf '7'; head -c 524287 /dev/zero | tr '\0' ' '; } >"$big/seven-in-blanks"
"$fuzzer" "${checks[@]}" "$big"/*

if [ "$keep" -eq 1 ]; then
  # Merge into a folder that starts with the seeds, so that only what adds to them
  # is kept, under libFuzzer's content names.
  merged="$out/merged"
  rm -rf "$merged"
  mkdir -p "$merged"
  cp fuzz/corpus/seeds/* "$merged/"
  "$fuzzer" "${checks[@]}" -max_len=4096 -merge=1 "$merged" "${corpus[@]:1}" "$now"
  for seed in fuzz/corpus/seeds/*; do rm -f "$merged/$(basename "$seed")"; done
  rm -rf fuzz/corpus/found
  mkdir -p fuzz/corpus/found
  find "$merged" -maxdepth 1 -type f -exec mv -t fuzz/corpus/found {} +
  echo "fuzz/corpus/found now holds $(find fuzz/corpus/found -type f | wc -l) inputs"
fi
