#!/usr/bin/env bash
# Sets the feed reader's parse against libxml2's own on the same generated 2,000-item feeds
# (RSS 2.0 and Atom, about 1 MB each), like with like:
#   in process:    the reader (the file read in blocks into libxml2's push parser, the
#                  reader's rules and limits)  vs  a plain libxml2 SAX2 harness reading the file
#                  the same way, with callbacks that take the same fields into the same
#                  strings, and with callbacks that do nothing; the harness letting libxml2
#                  read the file itself (pull, as xmllint does) is shown beside them
#   page faults:   minor page faults per parse in process, next to the harness's
#   whole process: one run of the comparison program parsing the file once  vs  one run of
#                  xmllint --sax --noout
# Each time is the best of several rounds, the programs taking turns, so that other load on the
# machine weighs on all of them alike. Where valgrind is installed, the instructions each parse
# executes are counted as well: a measure that load does not move. A manual tool, not run by
# CI. Installs xmllint when it is missing and builds a Release rss_parse_compare when none is
# given.
# Usage: bench/rss/compare.sh [BUILD_DIR]   (default: build/bench, built on demand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/bench}
bin=$build/bench/bin/rss_parse_compare

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
if ! command -v xmllint >/dev/null; then
  echo "Installing: libxml2-utils"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    libxml2-utils
fi

if [ ! -x "$bin" ]; then
  if [ $# -gt 0 ]; then echo "no $bin: build the rss_parse_compare target there first" >&2; exit 1; fi
  [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQUILLFERN_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target rss_parse_compare --parallel 4 >/dev/null
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --write-files "$dir"

python3 - "$bin" "$dir" <<'PY'
import re, resource, shutil, subprocess, sys, time

binary, folder = sys.argv[1], sys.argv[2]
ROUNDS, REPEATS, PROCESSES = 7, 40, 25
MODES = ["--parse", "--sax2", "--sax2-empty", "--sax2-pull", "--sax2-pull-empty"]

def in_process(mode, path):
    out = subprocess.run([binary, mode, path, str(REPEATS)], check=True,
                         capture_output=True, text=True).stdout.split()
    return float(out[0]), float(out[1]), int(out[2])

def one_process(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_minflt
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    return seconds, resource.getrusage(resource.RUSAGE_CHILDREN).ru_minflt - before

def instructions(cmd):
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + cmd,
                         check=True, capture_output=True, text=True).stderr
    return int(re.search(r"Collected : (\d+)", out).group(1))

# Per parse: the difference between runs of four parses and of one, each after a warm-up.
def instructions_per_parse(mode, path):
    return (instructions([binary, mode, path, "4"]) - instructions([binary, mode, path, "1"])) / 3

def ms(seconds):
    return f"{seconds * 1e3:7.2f} ms"

ok = True
def target(name, value, limit):
    global ok
    met = value <= limit
    ok = ok and met
    return f"{name} {value:5.2f}  (target <= {limit}{'' if met else ', MISSED'})"

for kind in ("rss", "atom"):
    path = f"{folder}/feed-{kind}.xml"
    subprocess.run([binary, "--check", path], check=True)
    best = {m: float("inf") for m in MODES}
    faults = {}
    headlines = 0
    for _ in range(ROUNDS):
        for mode in MODES:
            seconds, fault, count = in_process(mode, path)
            best[mode] = min(best[mode], seconds)
            faults[mode] = fault
            if mode == "--parse":
                headlines = count
    ours_cmd = [binary, "--parse", path]
    lint_cmd = ["xmllint", "--sax", "--noout", path]
    whole = {"ours": (float("inf"), 0), "xmllint": (float("inf"), 0)}
    for _ in range(PROCESSES):
        for name, cmd in (("ours", ours_cmd), ("xmllint", lint_cmd)):
            seconds, fault = one_process(cmd)
            if seconds < whole[name][0]:
                whole[name] = (seconds, fault)

    ours = best["--parse"]
    print(f"{kind}: {headlines} headlines")
    print(f"  in process:    reader {ms(ours)}   SAX2 same fields {ms(best['--sax2'])}   "
          f"SAX2 empty callbacks {ms(best['--sax2-empty'])}")
    print("                 " + target("reader/same fields", ours / best["--sax2"], 1.1) +
          "   " + target("reader/empty", ours / best["--sax2-empty"], 1.3))
    print(f"                 libxml2 reading the file itself: same fields "
          f"{ms(best['--sax2-pull'])} (reader/that {ours / best['--sax2-pull']:.2f}), "
          f"empty {ms(best['--sax2-pull-empty'])} "
          f"(reader/that {ours / best['--sax2-pull-empty']:.2f})")
    print(f"  page faults:   per parse reader {faults['--parse']:.1f}   SAX2 same fields "
          f"{faults['--sax2']:.1f}   SAX2 empty {faults['--sax2-empty']:.1f}   pull same fields "
          f"{faults['--sax2-pull']:.1f}   pull empty {faults['--sax2-pull-empty']:.1f}")
    print("                 " + target("reader/same fields",
                                       (faults["--parse"] + 1) / (faults["--sax2"] + 1), 2))
    print(f"  whole process: reader {ms(whole['ours'][0])} ({whole['ours'][1]} faults)   "
          f"xmllint --sax --noout {ms(whole['xmllint'][0])} ({whole['xmllint'][1]} faults)")
    print("                 " + target("reader/xmllint", whole["ours"][0] / whole["xmllint"][0], 1.3))
    if shutil.which("valgrind"):
        counted = {m: instructions_per_parse(m, path) for m in MODES}
        ours_whole, lint_whole = instructions(ours_cmd), instructions(lint_cmd)
        print(f"  instructions:  per parse reader {counted['--parse'] / 1e6:.1f} M   "
              f"reader/same fields {counted['--parse'] / counted['--sax2']:.2f}   "
              f"reader/empty {counted['--parse'] / counted['--sax2-empty']:.2f}   "
              f"reader/pull same fields {counted['--parse'] / counted['--sax2-pull']:.2f}   "
              f"reader/pull empty {counted['--parse'] / counted['--sax2-pull-empty']:.2f}")
        print(f"                 whole process reader {ours_whole / 1e6:.1f} M   xmllint "
              f"{lint_whole / 1e6:.1f} M   reader/xmllint {ours_whole / lint_whole:.2f}")
print("targets met" if ok else "TARGETS MISSED")
sys.exit(0 if ok else 1)
PY
