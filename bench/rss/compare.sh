#!/bin/sh
# Times python3-feedparser, xmllint --stream and our parser on the same generated feeds.
# Usage: bench/rss/compare.sh [BUILD_DIR]   (a Release build; default build/h-rss-rel)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/h-rss-rel}
bin=$build/bench/bin/rss_bench
[ -x "$bin" ] || { echo "no $bin: build the rss_bench target first" >&2; exit 1; }
command -v xmllint >/dev/null || { echo "xmllint is missing (libxml2-utils)" >&2; exit 1; }
# The Debian package installs feedparser for the system's interpreter.
python=${PYTHON:-/usr/bin/python3}
"$python" -c 'import feedparser' 2>/dev/null || { echo "python3-feedparser is missing" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --write-files "$dir"

"$python" - "$bin" "$dir" <<'PY'
import subprocess, sys, time
import feedparser

binary, folder = sys.argv[1], sys.argv[2]

def per_run(fn, repeats):
    fn()  # warm-up
    start = time.perf_counter()
    for _ in range(repeats):
        fn()
    return (time.perf_counter() - start) / repeats

def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)

for kind in ("rss", "atom"):
    path = f"{folder}/feed-{kind}.xml"
    data = open(path, "rb").read()
    fp = per_run(lambda: feedparser.parse(data), 5)
    xl = per_run(lambda: run(["xmllint", "--stream", "--noout", path]), 30)
    # --repeat parses the file 100 times in one process: its parsing speed without start-up.
    xl_repeat = per_run(lambda: run(["xmllint", "--stream", "--noout", "--repeat", path]), 3) / 100
    ours_process = per_run(lambda: run([binary, "--parse", path, "1"]), 30)
    out = subprocess.run([binary, "--parse", path, "200"], check=True,
                         capture_output=True, text=True).stdout.split()
    ours, headlines = float(out[0]), int(out[1])
    print(f"{kind}: {len(data) / 1e6:.2f} MB, {headlines} headlines")
    print(f"  feedparser, in process             {fp * 1e3:9.2f} ms")
    print(f"  xmllint --stream --noout, one run  {xl * 1e3:9.2f} ms")
    print(f"  xmllint --stream, in process       {xl_repeat * 1e3:9.2f} ms (--repeat)")
    print(f"  ours, in process                   {ours * 1e3:9.2f} ms")
    print(f"  ours, one run of the bench program {ours_process * 1e3:9.2f} ms")
    print(f"  feedparser / ours                  {fp / ours:9.1f}x  (target >= 15x)")
    print(f"  ours / xmllint one run             {ours / xl:9.2f}   (target <= 2)")
    print(f"  ours / xmllint in process          {ours / xl_repeat:9.2f}")
PY
