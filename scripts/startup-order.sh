#!/usr/bin/env bash
# Writes cmake/startup-order.txt: the functions of the program that a start
# runs, up to the idle window and the quit that follows, found by running the
# start-up probe under callgrind on a virtual X display. The link lays them
# out together (cmake/StartupOrder.cmake). Run it again after large changes
# to what start-up does. Usage: scripts/startup-order.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j"$(nproc)" --target brindlewick_startup_probe >/dev/null
probe="$build/bench/app/brindlewick_startup_probe"
profile="$(mktemp)"
trap 'rm -f "$profile"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" \
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$profile" "$probe" >/dev/null 2>&1
python3 - "$profile" "$(basename "$probe")" > cmake/startup-order.txt <<'PY'
import re, sys
# Callgrind names each object and function once, "(id) name", then by "(id)".
objects, functions, current, found = {}, {}, None, set()
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    m = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?", line)
    if not m:
        continue
    kind, key, name = m.groups()
    names = objects if kind.endswith("ob") else functions
    if name:
        names[key] = name.strip()
    if kind == "ob":
        current = objects.get(key, "")
    elif kind == "fn" and current.endswith("/" + sys.argv[2]) and not functions[key].startswith(("0x", "(")):
        found.add(functions[key])
print("\n".join(sorted(found)))
PY
echo "cmake/startup-order.txt: $(wc -l < cmake/startup-order.txt) functions"
