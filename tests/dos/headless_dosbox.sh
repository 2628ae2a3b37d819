# Sourced by tests/dos/run.sh and the bench scripts: one DOSBox configuration and one way of
# running it headless, without sound, for a batch file in a folder mounted as C:.
# shellcheck shell=bash

# run_dosbox WORK NAME FOLDER BATCH SECONDS [CPU_SETTING...]: writes WORK/NAME.conf and runs DOSBox
# on it for at most SECONDS, its output in WORK/NAME.log and its home in WORK/home. The [cpu]
# section holds the CPU_SETTINGs, by default core=auto and cycles=max. DOSBox's exit code tells
# nothing about the batch file, so the caller checks what the session left instead.
run_dosbox() {
  local work=$1 name=$2 folder=$3 batch=$4 seconds=$5
  shift 5
  (($# > 0)) || set -- core=auto cycles=max
  mkdir -p "$work/home"
  {
    printf '%s\n' '[sdl]' 'fullscreen=false' '[dosbox]' 'memsize=16' '[cpu]' "$@"
    cat <<CONF
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$folder"
c:
call $batch
exit
CONF
  } > "$work/$name.conf"
  HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -k 3 "$seconds" dosbox -conf "$work/$name.conf" -noconsole -exit >"$work/$name.log" 2>&1 || true
}
