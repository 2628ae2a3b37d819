#!/usr/bin/env bash
# adiinstall.exe on Wine's console in a real terminal (tmux): the colours as the console maps
# its attributes, typed answers in bright white, on a light background (color 70) the console's
# own text colour and its bright form, a heading colour that is the background's, Ctrl-C while
# the program waits for a line ("^C" once, exit code 255, the driver file unchanged), the normal
# colour afterwards, and a control character in an echoed name shown in caret notation; Ctrl-C
# at tgainfo.exe's prompt.
# run.sh calls it with the Wine environment set:
#   console_test.sh ADIINSTALL_EXE SAMPLE_DRIVER TGAINFO_EXE
set -u
program=$1
sample=$2
tgainfo=$3
export TMUX_TMPDIR=$TMPDIR
tmux_() { tmux -S "$TMPDIR/console.sock" "$@"; }
failures=0
verdict() {  # what, then the command that must succeed
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# One session a case, in a folder of its own with the sample driver; after the program the pane
# shows EXIT=code and AFTER, whose colour is what the program left in effect. With a colour
# setting the Command Prompt sets the console's colours first, then runs the program.
#   open_case NAME [COLOR [PROGRAM]]
open_case() {
  folder=$TMPDIR/console-$1
  mkdir -p "$folder"
  cp "$sample" "$folder/MXDRVR.COM"
  local run="'$WINE' '${3:-$program}'"
  if [ -n "${2:-}" ]; then
    cp "$program" "$folder/adiinstall.exe"
    run="'$WINE' cmd /c 'color $2 & adiinstall.exe'"
  fi
  # Wine's console host puts the terminal's colour back as it ends, which may be after the
  # program has ended: the shell waits for it before it writes.
  local host_gone="while ps -t \"\$(tty)\" -o stat=,comm= | grep -q '^[^Z].*conhost'; do sleep 0.05; done"
  tmux_ new-session -d -s "$1" -x 100 -y 60 \
    "cd '$folder' && $run; code=\$?; $host_gone; echo EXIT=\$code; echo AFTER; sleep 30"
  pane=$1
}
shown() { tmux_ capture-pane -t "$pane" -p -S -100 "$@"; }
# Waits up to 20 seconds (the first start of a console takes a few) for text at the end of the
# last line that is not blank.
await() {
  local tries=400
  while ((tries-- > 0)); do
    [[ "$(shown | grep -v '^ *$' | tail -n 1)" == *"$1" ]] && return 0
    sleep 0.05
  done
  echo "  not shown: $1"; return 1
}
answer() { tmux_ send-keys -t "$pane" -l "$1"; tmux_ send-keys -t "$pane" Enter; }
ESC=$'\e'
# The capture sets colours only where they change: the last change before AFTER is the colour
# that the program left in effect; the console's own light grey is the terminal's default.
colour_left() { shown -e | tr -d '\n' | sed 's/AFTER.*//' | grep -o "${ESC}\[[0-9;]*m" | tail -n 1; }
left_own_colour='[ "$(colour_left)" = "${ESC}[39m" ]'
# The foreground in effect where TEXT first shows: the last foreground setting before it.
foreground_at() {
  shown -e | tr -d '\n' | sed "s/$1.*//" | grep -o "${ESC}\[\(3[0-9]\|9[0-7]\)m" | tail -n 1
}

open_case dialogue
await "[MXDRVR.COM]:" && answer ""
await "[60]:" && answer "61"
for _ in $(seq 26); do await "]:" && answer ""; done
await AFTER
colors=$(shown -e)
verdict "dialogue ends with exit code 0" 'shown | grep -qx "EXIT=0"'
verdict "banner title in light blue (colour 9)" \
  'grep -q "${ESC}\[94mVGA Card - AutoCAD Driver Installation Program" <<<"$colors"'
verdict "typed answer in bright white (colour 15)" \
  'grep -q "vector no \[60\]:${ESC}\[97m61" <<<"$colors"'
verdict "success line in bright white" \
  'grep -q "${ESC}\[97mAutoCAD ADI driver was successfully modified!" <<<"$colors"'
verdict "the normal colour in effect after the program" "$left_own_colour"
cp "$sample" "$TMPDIR/expected"
printf '\x61' | dd of="$TMPDIR/expected" bs=1 seek=$((0x0910)) conv=notrunc status=none
verdict "driver file holds the typed vector" 'cmp -s "$TMPDIR/expected" "$folder/MXDRVR.COM"'

# Grey background, black text (color 70): black for the normal colour, dark grey (the bright
# form of black) for what is typed and the success line; the headings keep light blue.
open_case light 70
await "[MXDRVR.COM]:" && answer ""
await "[60]:" && answer "61"
for _ in $(seq 26); do await "]:" && answer ""; done
await AFTER
colors=$(shown -e)
verdict "on a light background: exit code 0" 'shown | grep -qx "EXIT=0"'
verdict "on a light background: prompts in the console's black" \
  '[ "$(foreground_at "Input desired interrupt vector")" = "${ESC}[30m" ]'
verdict "on a light background: typed answer in dark grey" \
  'grep -q "vector no \[60\]:${ESC}\[90m61" <<<"$colors"'
verdict "on a light background: success line in dark grey" \
  'grep -q "${ESC}\[90mAutoCAD ADI driver was successfully modified!" <<<"$colors"'
verdict "on a light background: headings in light blue" \
  '[ "$(foreground_at "  Resolution Data")" = "${ESC}[94m" ]'

# Light blue background (color 97): the headings' light blue would vanish, so they show in the
# console's own text colour.
open_case blue 97
await "[MXDRVR.COM]:" && answer ""
await "[60]:" && answer "61"
await "Enter selection [ 0]:"
verdict "a heading in the background's colour shows in the console's own" \
  '[ "$(foreground_at "  Resolution Data")" = "${ESC}[39m" ]'

open_case break_typing
await "[MXDRVR.COM]:" && answer ""
await "[60]:" && tmux_ send-keys -t "$pane" -l "6"
sleep 0.3
tmux_ send-keys -t "$pane" C-c
await AFTER
verdict "Ctrl-C while a line is typed ends with exit code 255" 'shown | grep -qx "EXIT=255"'
verdict "\"^C\" shown once, after the typed character" \
  '[ "$(shown | grep -o "\^C" | wc -l)" = 1 ] && shown | grep -q "vector no \[60\]:6^C$"'
verdict "driver file unchanged after Ctrl-C" 'cmp -s "$sample" "$folder/MXDRVR.COM"'
verdict "the console's own colours after Ctrl-C" "$left_own_colour"

open_case break_idle
await "[MXDRVR.COM]:" && sleep 0.3 && tmux_ send-keys -t "$pane" C-c
await AFTER
verdict "Ctrl-C at the name prompt ends with exit code 255" 'shown | grep -qx "EXIT=255"'
verdict "\"^C\" right after the prompt" 'shown | grep -q "\[MXDRVR.COM\]:^C$"'

# A control key typed into the name is echoed by the console as "^A"; the program's message shows
# it in caret notation too, instead of writing the character itself.
open_case control_key
await "[MXDRVR.COM]:" && tmux_ send-keys -t "$pane" -l "ab" && tmux_ send-keys -t "$pane" C-a &&
  answer "cd"
await AFTER
verdict "a control character in the echoed name shown as ^A" \
  'shown | grep -qx "File ab^Acd does not exist!" && shown | grep -qx "EXIT=1"'

# tgainfo takes Ctrl-C at its prompt as a break too: "^C" and exit code 255.
open_case tgainfo_break "" "$tgainfo"
await "File name:" && sleep 0.3 && tmux_ send-keys -t "$pane" C-c
await AFTER
verdict "Ctrl-C at tgainfo's prompt ends with exit code 255" 'shown | grep -qx "EXIT=255"'
verdict "\"^C\" right after tgainfo's prompt" 'shown | grep -q "^File name: ^C$"'

tmux_ kill-server 2>/dev/null
echo "-- console: $failures failed"
[ "$failures" = 0 ]
