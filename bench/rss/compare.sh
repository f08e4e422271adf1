#!/usr/bin/env bash
# Times our feed parser against xmllint --stream (libxml2's own reader) and python3-feedparser
# on the same generated 2,000-item feeds, like with like:
#   in process:    ours, per parse in a loop  vs  xmllint --stream --repeat --timing (per parse)
#                  vs  feedparser.parse() in the interpreter
#   whole process: one run of our bench program  vs  one run of xmllint --stream
# A manual tool, not run by CI. Installs xmllint and feedparser when they are missing and
# builds a Release rss_bench when none is given.
# Usage: bench/rss/compare.sh [BUILD_DIR]   (default: build/bench-release, built on demand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/bench-release}
bin=$build/bench/bin/rss_bench

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
missing=()
command -v xmllint >/dev/null || missing+=(libxml2-utils)
# The Debian package installs feedparser for the system's interpreter.
python=/usr/bin/python3
"$python" -c 'import feedparser' 2>/dev/null || missing+=(python3-feedparser)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -x "$bin" ]; then
  if [ $# -gt 0 ]; then echo "no $bin: build the rss_bench target there first" >&2; exit 1; fi
  [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUILLFERN_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target rss_bench --parallel 4 >/dev/null
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --write-files "$dir"

"$python" - "$bin" "$dir" <<'PY'
import re, subprocess, sys, time
import feedparser

binary, folder = sys.argv[1], sys.argv[2]

def best_of(fn, rounds=3):
    return min(fn() for _ in range(rounds))

def per_run(fn, repeats):
    fn()  # warm-up
    start = time.perf_counter()
    for _ in range(repeats):
        fn()
    return (time.perf_counter() - start) / repeats

def quiet(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def xmllint_in_process(path):
    # --repeat parses the file 100 times in one process; --timing reports their total.
    out = subprocess.run(["xmllint", "--stream", "--noout", "--repeat", "--timing", path],
                         check=True, capture_output=True, text=True).stderr
    m = re.search(r"(\d+) iterations took (\d+) ms", out)
    return int(m.group(2)) / 1e3 / int(m.group(1))

def ours_in_process(path):
    out = subprocess.run([binary, "--parse", path, "100"], check=True,
                         capture_output=True, text=True).stdout.split()
    return float(out[0]), int(out[1])

ok = True
for kind in ("rss", "atom"):
    path = f"{folder}/feed-{kind}.xml"
    data = open(path, "rb").read()
    fp = best_of(lambda: per_run(lambda: feedparser.parse(data), 3))
    xl_in = best_of(lambda: xmllint_in_process(path))
    ours_runs = [ours_in_process(path) for _ in range(3)]
    ours_in, headlines = min(r[0] for r in ours_runs), ours_runs[0][1]
    xl_proc = best_of(lambda: per_run(lambda: quiet(["xmllint", "--stream", "--noout", path]), 20))
    ours_proc = best_of(lambda: per_run(lambda: quiet([binary, "--parse", path, "1"]), 20))
    in_ratio, fp_ratio = ours_in / xl_in, fp / ours_in
    ok = ok and in_ratio <= 1.5 and fp_ratio >= 30
    print(f"{kind}: {len(data) / 1e6:.2f} MB, {headlines} headlines")
    print(f"  in process:    ours {ours_in * 1e3:7.2f} ms   xmllint --stream --repeat "
          f"{xl_in * 1e3:7.2f} ms   ours/xmllint {in_ratio:5.2f}  (target <= 1.5)")
    print(f"                 feedparser {fp * 1e3:8.2f} ms   feedparser/ours {fp_ratio:6.1f}x"
          f"  (target >= 30x)")
    print(f"  whole process: ours {ours_proc * 1e3:7.2f} ms   xmllint --stream "
          f"{xl_proc * 1e3:7.2f} ms   ours/xmllint {ours_proc / xl_proc:5.2f}")
print("targets met" if ok else "TARGETS MISSED")
sys.exit(0 if ok else 1)
PY
