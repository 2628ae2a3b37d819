#!/usr/bin/env bash
# adiinstall in a real terminal (tmux): colours of banner, headings, prompts and typed answers,
# prompts visible before the program waits, Ctrl-C shown once with exit code 255, a driver file
# that cannot be opened for writing, closed standard input; job control (& then fg, Ctrl-Z, fg,
# Ctrl-C), SIGQUIT, an arrow key at a prompt and an escape sequence in an answer file; a break
# from kill with the output paused, and a terminal left non-blocking.
#   terminal_test.sh ADIINSTALL MAKE_SAMPLE_DRIVER
set -u
adiinstall=$1
make_sample=$2

if ! command -v tmux >/dev/null; then
  if [ "${CI:-}" = true ]; then echo "FAIL: tmux is missing"; exit 1; fi
  echo "SKIP: tmux is not installed"; exit 77
fi

work=$(mktemp -d)
socket="$work/tmux.sock"
export TMUX_TMPDIR="$work"
chmod 755 "$work"
# The shells and tmux of the test get a home of their own, so that no history or setting of the
# user's is read or written.
export HOME="$work/home" HISTFILE=/dev/null
mkdir "$HOME"
# A copy every user may run: the read-only case runs as an ordinary user, who may not reach the
# build folder.
cp "$adiinstall" "$work/adiinstall"
chmod 755 "$work/adiinstall"
adiinstall="$work/adiinstall"
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

check() { if eval "$2"; then ok "$1"; else not_ok "$1"; fi; }

# Starts adiinstall in a fresh folder holding the sample driver, in a tmux session of its own;
# $1 names the case, $2 is an optional prefix for the command (a user switch), $3 redirections.
# After the program the shell prints AFTER, whose colour shows what the program left in effect.
start() {
  case_dir="$work/$1"
  session=$1
  mkdir -p "$case_dir"
  "$make_sample" multi "$case_dir/MXDRVR.COM"
  cp "$case_dir/MXDRVR.COM" "$case_dir/original"
  chmod -R a+rwX "$case_dir"
  tmux -S "$socket" new-session -d -s "$session" -x 120 -y 80 \
    "cd '$case_dir' && ${2:-} '$adiinstall' ${3:-}; echo \"EXIT=\$?\" > '$case_dir/exit'; echo AFTER; sleep 60"
}

screen() { tmux -S "$socket" capture-pane -t "$session" -p -S -200 "$@" 2>/dev/null; }

# Waits until the screen's last non-blank line ends with the text, i.e. the prompt is shown
# and the cursor waits after it.
wait_for_prompt() {
  for _ in $(seq 1 100); do
    last=$(screen | sed '/^ *$/d' | tail -n 1)
    case "$last" in *"$1") return 0 ;; esac
    sleep 0.05
  done
  echo "  timed out waiting for: $1"; echo "  last line: $last"
  return 1
}

wait_exit() {
  for _ in $(seq 1 100); do
    [ -f "$case_dir/exit" ] && { cat "$case_dir/exit"; return; }
    sleep 0.05
  done
  echo "EXIT=none"
}

type_line() {
  tmux -S "$socket" send-keys -t "$session" -l "$1"
  tmux -S "$socket" send-keys -t "$session" Enter
}
ctrl_c() { tmux -S "$socket" send-keys -t "$session" C-c; }

ESC=$'\e'
SGR="${ESC}\\[[0-9;]*m"

# 1. A whole dialogue typed key by key.
start dialogue
prompts=(
  "Enter name of driver to be modified [MXDRVR.COM]:" ""
  "Input desired interrupt vector no [60]:" "61"
  "Enter selection [ 0]:" "2"
  "Enter selection [ 0]:" "2"
  "Enter desired number of Status Lines           [  3]:" "4"
  "Enter desired number of Screen Menu Characters [  8]:" "x"
  "Enter desired number of Screen Menu Characters [  8]:" ""
  "Enter desired number of Command Prompt Lines   [  4]:" ""
)
all_visible=true
for ((i = 0; i < ${#prompts[@]}; i += 2)); do
  wait_for_prompt "${prompts[i]}" || all_visible=false
  type_line "${prompts[i + 1]}"
done
for _ in $(seq 1 21); do
  wait_for_prompt "]:" || all_visible=false
  type_line ""
done
check "every prompt is on the screen before the program waits" "$all_visible"
check "dialogue ends with exit code 0" '[ "$(wait_exit)" = EXIT=0 ]'
colored=$(screen -e)
plain=$(screen)
check "success line shown" 'grep -q "^AutoCAD ADI driver was successfully modified!$" <<<"$plain"'
check "banner title in light blue" \
  'grep -qE "^($SGR)*${ESC}\[94m($SGR)*VGA Card - AutoCAD Driver Installation Program Ver 1.7c" <<<"$colored"'
# The second banner line is all blanks, so the capture shows only its colour change; the third
# line goes on in the same colour.
check "banner lines two and three in light red" \
  'grep -A1 -E "^($SGR)*${ESC}\[91m($SGR)* *\$" <<<"$colored" | tail -n 1 | grep -q "^   Sets the display"'
check "the four stage headings in light blue" \
  '[ "$(grep -cE "^($SGR)*${ESC}\[94m($SGR)* *(Resolution Data|AutoShade Rendering Display Resolution|Configuration Data|Edit Screen Colors)\$" <<<"$colored")" = 4 ]'
check "prompt in the normal colour, typed answer in bright white" \
  'grep -qE "^($SGR)*Input desired interrupt vector no \[60\]:${ESC}\[1m61\$" <<<"$colored"'
check "success line in bright white" \
  'grep -qE "^${ESC}\[1mAutoCAD ADI driver was successfully modified!\$" <<<"$colored"'
check "invalid answer asked again" 'grep -q "^Invalid data, please retry!$" <<<"$plain"'
check "the terminal's own colours in effect after the program" \
  'grep -qE "^(${ESC}\[(0|39|49)m)*AFTER\$" <<<"$colored"'
expected="$work/expected"
cp "$case_dir/original" "$expected"
python_free_patch() {  # offset value
  printf "$(printf '\\%03o' "$2")" | dd of="$expected" bs=1 seek="$1" conv=notrunc status=none
}
python_free_patch $((0x0910)) $((0x61))  # vector
python_free_patch $((0x0913)) 1          # AutoCAD mode 2
python_free_patch $((0x0914)) 0          # AutoShade entry 0
python_free_patch $((0x0915)) 1          # 256-colour AutoShade
python_free_patch $((0x0A00)) 4          # status lines
check "driver file holds exactly the typed edits" 'cmp -s "$expected" "$case_dir/MXDRVR.COM"'

# 2. Ctrl-C at the name prompt.
start break_name
wait_for_prompt "Enter name of driver to be modified [MXDRVR.COM]:"
ctrl_c
check "Ctrl-C at the name prompt ends with exit code 255" '[ "$(wait_exit)" = EXIT=255 ]'
check "\"^C\" shown once" '[ "$(screen | grep -o "\^C" | wc -l)" = 1 ]'
check "\"^C\" follows the prompt" 'screen | grep -q "^Enter name of driver to be modified \[MXDRVR.COM\]:^C$"'

# 3. Ctrl-C at a later prompt, after edits: nothing is saved.
start break_later
wait_for_prompt "Enter name of driver to be modified [MXDRVR.COM]:"; type_line ""
wait_for_prompt "Input desired interrupt vector no [60]:"; type_line "7A"
wait_for_prompt "Enter selection [ 0]:"; type_line "1"
wait_for_prompt "Enter selection [ 0]:"
ctrl_c
check "Ctrl-C at a later prompt ends with exit code 255" '[ "$(wait_exit)" = EXIT=255 ]'
check "driver file unchanged after Ctrl-C" 'cmp -s "$case_dir/original" "$case_dir/MXDRVR.COM"'
check "no stage runs after Ctrl-C" '! screen | grep -q "Configuration Data"'

# 4. A driver file that cannot be opened for writing is reported as not existing. Root may write
# any file, so the check runs as an ordinary user where the test runs as root.
as_user=""
if [ "$(id -u)" = 0 ]; then as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"; fi
start readonly "chmod 444 MXDRVR.COM && $as_user"
wait_for_prompt "Enter name of driver to be modified [MXDRVR.COM]:"; type_line ""
check "read-only driver ends with exit code 1" '[ "$(wait_exit)" = EXIT=1 ]'
check "read-only driver reported as not existing" \
  'screen | grep -q "^File MXDRVR.COM does not exist!$"'

# 5. Closed standard input: the program ends at once, as at the end of input.
start closed_input "" "<&-"
check "closed standard input ends with exit code 255" '[ "$(wait_exit)" = EXIT=255 ]'
check "driver file unchanged with closed input" 'cmp -s "$case_dir/original" "$case_dir/MXDRVR.COM"'

# Job control and signals run in an interactive shell of the pane's own, as a user types.
# $1 names the case. The shell's prompt is "$ ".
start_shell() {
  case_dir="$work/$1"
  session=$1
  mkdir -p "$case_dir"
  "$make_sample" multi "$case_dir/MXDRVR.COM"
  cp "$case_dir/MXDRVR.COM" "$case_dir/original"
  tmux -S "$socket" new-session -d -s "$session" -x 120 -y 80 \
    "cd '$case_dir' && HOME='$work' HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile -i"
  wait_for_prompt '$'
  type_line "stty -g > modes.before"
  wait_for_prompt '$'
}
# Runs in the shell: the exit code and the terminal modes after the program.
after_program() {
  wait_for_prompt '$'
  type_line "echo EXIT=\$? > exit; stty -g > modes.after; echo AFTER"
  wait_exit >/dev/null
}
modes_kept='cmp -s "$case_dir/modes.before" "$case_dir/modes.after"'
# The capture with colours gives an SGR sequence only where the attributes change, so text is
# in bold when the last sequence before it turned bold on.
sgr_before() {
  screen -e | tr -d '\n' | awk -v t="$1" '{ i = index($0, t); if (i) print substr($0, 1, i - 1) }' |
    grep -oE "${ESC}\[[0-9;]*m" | tail -n 1
}
not_bold() { case "$(sgr_before "$1")" in *"[1m" | *"[1;"*) return 1 ;; esac; return 0; }

# The cases below learn the program's process id from the shell that becomes it.
with_pid='sh -c '"'"'echo $$ > pid; exec "$0"'"'"
program_pid() { cat "$case_dir/pid" 2>/dev/null; }
# From /proc/PID/stat after the command name: the state (T when stopped), the parent, the
# process group, the session, the terminal and the terminal's foreground process group.
program_stat() { sed 's/^.*) //' "/proc/$(program_pid)/stat" 2>/dev/null; }
# Keys meant for the program are sent only once it is where they reach it: stopped, so that the
# shell reports the stop at its next prompt, or in the terminal's foreground group, where the
# shell has given it the terminal with its own line editing put away (a key that came before
# would be read by that editing's modes, Enter as a bare CR).
wait_stopped() {
  for _ in $(seq 1 200); do
    set -- $(program_stat)
    [ "${1:-}" = T ] && return 0
    sleep 0.05
  done
  echo "  timed out waiting for the program to stop"; return 1
}
wait_foreground() {
  for _ in $(seq 1 200); do
    set -- $(program_stat)
    [ $# -ge 6 ] && [ "$1" != T ] && [ "$3" = "$6" ] && return 0
    sleep 0.05
  done
  echo "  timed out waiting for the program in the foreground"; return 1
}

# 6. Started in the background, then brought to the foreground: Enter still ends each answer and
# typing is shown; the terminal's modes are those of before.
start_shell background
type_line "$with_pid '$adiinstall' &"
# The shell reports the stopped job before its next prompt.
wait_stopped
type_line ""
for _ in $(seq 1 200); do screen | grep -q "Stopped" && break; sleep 0.05; done
check "a background run stops at its first read" 'screen | grep -q "Stopped"'
check "the shell's Stopped line is not bold" 'not_bold "Stopped"'
type_line "fg"
wait_foreground
type_line ""
check "Enter ends the answer after fg" 'wait_for_prompt "Input desired interrupt vector no [60]:"'
tmux -S "$socket" send-keys -t "$session" -l "61"
check "typing is shown after fg" 'wait_for_prompt "no [60]:61"'
ctrl_c
after_program
check "Ctrl-C after fg ends with exit code 255" '[ "$(cat "$case_dir/exit")" = EXIT=255 ]'
check "terminal modes as before after & and fg" "$modes_kept"

# 7. Ctrl-Z at a prompt, fg, Ctrl-C: the shell's lines in its own colour, "^C" once.
start_shell suspend
type_line "$with_pid '$adiinstall'"
wait_for_prompt "[MXDRVR.COM]:"
tmux -S "$socket" send-keys -t "$session" C-z
wait_for_prompt '$'
check "the Stopped line after Ctrl-Z is not bold" 'not_bold "Stopped"'
type_line "fg"
wait_foreground
ctrl_c
after_program
check "Ctrl-C after Ctrl-Z and fg ends with exit code 255" '[ "$(cat "$case_dir/exit")" = EXIT=255 ]'
check "\"^C\" shown once after Ctrl-Z and fg" '[ "$(screen | grep -o "\^C" | wc -l)" = 1 ]'
check "terminal modes as before after Ctrl-Z and fg" "$modes_kept"
check "driver file unchanged after Ctrl-Z and Ctrl-C" 'cmp -s "$case_dir/original" "$case_dir/MXDRVR.COM"'
# 8. SIGQUIT (Ctrl-\) at a prompt: the program dies by it and leaves the terminal's own colour.
# 8. SIGQUIT (Ctrl-\\) at a prompt: the program dies by it and leaves the terminal's own colour.
start sigquit
wait_for_prompt "[MXDRVR.COM]:"
tmux -S "$socket" send-keys -t "$session" 'C-\'
check "Ctrl-\\ ends the program by SIGQUIT" '[ "$(wait_exit)" = EXIT=131 ]'
check "the shell's lines after SIGQUIT are not bold" 'not_bold "AFTER"'

# 9. An arrow key at the name prompt is echoed by the terminal as it shows control keys; the
# banner above stays, and the name in the message shows the escape in caret notation.
start arrow
wait_for_prompt "[MXDRVR.COM]:"
tmux -S "$socket" send-keys -t "$session" Up
tmux -S "$socket" send-keys -t "$session" Enter
check "an arrow key in the name ends with exit code 1" '[ "$(wait_exit)" = EXIT=1 ]'
check "the banner is not overwritten" 'screen | grep -q "^   Sets the display driver.s modes and colours, in its file and in memory$"'
check "the arrow key echoed as the terminal shows it" 'screen | grep -qF "[MXDRVR.COM]:^[[A"'
check "the name shown in caret notation" 'screen | grep -qF "File ^[[A does not exist!"'

# 10. An answer file whose name sets the window title: the title stays, the text is shown.
start title "printf '\\033]2;CHANGED\\007\\n' > answers &&" "< answers"
check "an escape sequence in the answers ends with exit code 1" '[ "$(wait_exit)" = EXIT=1 ]'
check "the pane title is unchanged" \
  '[ "$(tmux -S "$socket" display-message -p -t title "#{pane_title}")" != CHANGED ]'
check "the escape sequence shown in caret notation" 'screen | grep -qF "File ^[]2;CHANGED^G does not exist!"'

is_bold_at_end() { case "$(screen -e | tr -d '\n' | grep -oE "${ESC}\[[0-9;]*m" | tail -n 1)" in *"[1m" | *"[1;"*) return 0 ;; esac; return 1; }

# 11. SIGTERM while the terminal's output is paused (Ctrl-S): the program ends at once.
start paused "$with_pid"
wait_for_prompt "[MXDRVR.COM]:"
tmux -S "$socket" send-keys -t "$session" C-s
sleep 0.2
kill -TERM "$(program_pid)"
# The shell's own report of the signal waits for the terminal, so the process itself is watched.
gone() { for _ in $(seq 1 40); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done; return 1; }
check "SIGTERM with the output paused ends the program at once" 'gone "$(program_pid)"'
tmux -S "$socket" send-keys -t "$session" C-q
check "SIGTERM with the output paused: exit code 143" '[ "$(wait_exit)" = EXIT=143 ]'


# 12. The other signals that end the program leave the terminal's own colour.
for signal in USR1 USR2 ALRM VTALRM; do
  start "signal_$signal" "$with_pid"
  wait_for_prompt "[MXDRVR.COM]:"
  kill -"$signal" "$(program_pid)"
  check "SIG$signal ends the program by the signal" \
    '[ "$(wait_exit)" = "EXIT=$((128 + $(kill -l "$signal")))" ]'
  wait_for_prompt "AFTER" >/dev/null
  check "the shell's lines after SIG$signal are not bold" 'not_bold "AFTER"'
done

# 13. Under stty tostop: Ctrl-Z, bg (the job stops again at its read), then one fg is enough.
start_shell tostop
type_line "stty tostop"
wait_for_prompt '$'
type_line "$with_pid '$adiinstall'"
wait_for_prompt "[MXDRVR.COM]:"
tmux -S "$socket" send-keys -t "$session" C-z
wait_for_prompt '$'
type_line "bg"
wait_for_prompt '$'
# bg continues the job before the shell's prompt; stopped again, it is at its read.
wait_stopped
type_line "fg"
wait_foreground
type_line ""
check "one fg resumes the dialogue under tostop" 'wait_for_prompt "Input desired interrupt vector no [60]:"'
ctrl_c
after_program
check "Ctrl-C after bg and fg under tostop ends with exit code 255" '[ "$(cat "$case_dir/exit")" = EXIT=255 ]'

# 14. Under script no stop happens at Ctrl-Z; what is typed afterwards is in the input colour.
# The keys typed go after the program has seen to the Ctrl-Z: once it waits in its read again.
start_shell script
printf '%s\n' "echo \$\$ > pid; exec '$adiinstall'" > "$case_dir/run"
type_line "script -q -c 'sh run' /dev/null"
wait_for_prompt "[MXDRVR.COM]:"
waiting_call() { cut -d' ' -f1-2 "/proc/$(program_pid)/syscall" 2>/dev/null; }
waits() { sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$(program_pid)/status" 2>/dev/null; }
for _ in $(seq 1 200); do
  set -- $(program_stat)
  [ "${1:-}" = S ] && break
  sleep 0.05
done
read_call=$(waiting_call)
waits_before=$(waits)
tmux -S "$socket" send-keys -t "$session" C-z
for _ in $(seq 1 200); do
  set -- $(program_stat)
  [ "${1:-}" = S ] && [ "$(waits)" -gt "$waits_before" ] && [ "$(waiting_call)" = "$read_call" ] && break
  sleep 0.05
done
tmux -S "$socket" send-keys -t "$session" -l "typed"
wait_for_prompt "typed" >/dev/null
check "the input colour is set again after Ctrl-Z under script" 'is_bold_at_end'
ctrl_c

# 15. "^C" exactly once: a pipe into the program, a pipe out of it, a SIGINT sent by kill.
# The writer into the pipe ends normally at the break, so that the pane's shell goes on.
start break_pipe_in "sh -c 'trap \"exit 0\" INT; while sleep 1; do :; done' |"
wait_for_prompt "[MXDRVR.COM]:"
ctrl_c
check "Ctrl-C with a pipe into the program ends with exit code 255" '[ "$(wait_exit)" = EXIT=255 ]'
check "\"^C\" shown once with a pipe into the program" '[ "$(screen | grep -o "\^C" | wc -l)" = 1 ]'
start break_pipe_out "" "| tee -i log"
wait_for_prompt "[MXDRVR.COM]:"
ctrl_c
wait_exit >/dev/null
check "\"^C\" shown once with a pipe out of the program" '[ "$(screen | grep -o "\^C" | wc -l)" = 1 ]'
start break_kill "$with_pid"
wait_for_prompt "[MXDRVR.COM]:"
kill -INT "$(program_pid)"
check "SIGINT from kill ends with exit code 255" '[ "$(wait_exit)" = EXIT=255 ]'
check "\"^C\" shown once after SIGINT from kill" 'screen | grep -q "^Enter name of driver to be modified \[MXDRVR.COM\]:^C$"'

# 16. A SIGINT from kill while the output is paused (Ctrl-S): the break ends the program at once,
# as a typed Ctrl-C does (that one also lets the output go on).
start paused_break "$with_pid"
wait_for_prompt "[MXDRVR.COM]:"
tmux -S "$socket" send-keys -t "$session" C-s
sleep 0.2
kill -INT "$(program_pid)"
check "SIGINT with the output paused ends the program at once" 'gone "$(program_pid)"'
tmux -S "$socket" send-keys -t "$session" C-q
check "SIGINT with the output paused: exit code 255" '[ "$(wait_exit)" = EXIT=255 ]'

# 17. A terminal that a parent left non-blocking, its output paused while the program writes:
# the output waits for the terminal and goes on when Ctrl-Q lets it.
start nonblocking "perl -MFcntl -e 'fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die; exec @ARGV'"
wait_for_prompt "[MXDRVR.COM]:"
tmux -S "$socket" send-keys -t "$session" C-s
sleep 0.2
type_line ""
sleep 0.3
tmux -S "$socket" send-keys -t "$session" C-q
check "a non-blocking terminal shows the output written while it was paused" \
  'wait_for_prompt "Input desired interrupt vector no [60]:"'
ctrl_c
check "a non-blocking terminal: Ctrl-C ends with exit code 255" '[ "$(wait_exit)" = EXIT=255 ]'
wait_for_prompt "AFTER" >/dev/null
check "a non-blocking terminal: the shell's lines after the program are not bold" 'not_bold "AFTER"'

finish
