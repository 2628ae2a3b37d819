#!/usr/bin/env bash
# Measures how deep the stack of ADIINST.COM, ADIINFO.COM, ADISET.COM and TGAINFO.COM reaches in every
# DOSBox test case:
#   bench/measure_stack.sh HOST_BUILD_DIR
# Run tests/dos/run.sh HOST_BUILD_DIR first: its session folders are run again, each program
# under STACKUSE (bench/stack_probe.asm), which saves the program's segment as it ends. The
# start-up code clears the stack area, so the lowest byte written below the stack's top shows
# the depth. Prints the depth per case and the deepest per program.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/tests/dos/headless_dosbox.sh"
host_build=$(cd "${1:?usage: measure_stack.sh HOST_BUILD_DIR}" && pwd)
tests=$host_build/dos-tests
[[ -d $tests/resident ]] || { echo "measure_stack: run tests/dos/run.sh $1 first" >&2; exit 2; }

work=$host_build/dos-stack
rm -rf "$work"
mkdir -p "$work"
nasm -f bin -i "$repo/tests/dos/" -o "$work/STACKUSE.COM" "$repo/bench/stack_probe.asm"

sessions=(resident transcripts tgainfo adiinfo adiset editing video)
for session in "${sessions[@]}"; do
  cp -r "$tests/$session" "$work/$session"
  cp "$work/STACKUSE.COM" "$work/$session/"
  sed -i 's/C:\\TESTRUN\.COM /C:\\STACKUSE.COM C:\\TESTRUN.COM /' "$work/$session/SESSION.BAT"
  run_dosbox "$work" "$session" "$work/$session" SESSION.BAT 90 &
done
wait

python3 - "$work" "$host_build/dos" <<'PY'
import glob, os, re, sys
work, dos = sys.argv[1], sys.argv[2]
programs = {}
for name, target in (("ADIINST.COM", "adiinstall"), ("ADIINFO.COM", "adiinfo"),
                     ("ADISET.COM", "adiset"), ("TGAINFO.COM", "tgainfo")):
    text = open(os.path.join(dos, target + ".map")).read()
    symbol = lambda s: int(re.search(r"(0x[0-9a-f]+)\s+" + s + r" = ", text).group(1), 16)
    programs[name] = (open(os.path.join(dos, name), "rb").read(), symbol("__bss_end"),
                      symbol("__stack_top"))
deepest = {}
for dump in sorted(glob.glob(os.path.join(work, "*", "**", "CHILD.BIN"), recursive=True)):
    memory = open(dump, "rb").read()
    for name, (image, bss_end, top) in programs.items():
        if memory[0x100:0x600] != image[:0x500]:  # the code, which no run changes
            continue
        used = next((top - at for at in range(bss_end, top) if memory[at] != 0), 0)
        case = os.path.relpath(os.path.dirname(dump), work)
        print(f"{name} {case}: {used} bytes of {top - ((bss_end + 15) // 16 * 16)}")
        deepest[name] = max(deepest.get(name, (0, "")), (used, case))
for name, (used, case) in sorted(deepest.items()):
    print(f"deepest {name}: {used} bytes ({case})")
PY
