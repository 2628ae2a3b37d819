# Sourced by the strace tests: their arguments, strace itself, a work folder (on tmpfs where
# there is one: a write there goes through whatever file status flags are set, so a flag turned
# on by mistake, O_APPEND or O_DIRECT, shows in the file), the sample driver and image, and the
# answers of a complete run (the name, the vector 61, Enter at the 26 prompts after it).
#   . strace_runs.sh ADIINSTALL TGAINFO MAKE_SAMPLE_DRIVER MAKE_SAMPLE_IMAGE
adiinstall=$1
tgainfo=$2
make_sample_driver=$3
make_sample_image=$4

if ! command -v strace >/dev/null; then
  if [ "${CI:-}" = true ]; then echo "FAIL: strace is missing"; exit 1; fi
  echo "SKIP: strace is not installed"; exit 77
fi
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" = tmpfs ]; then
  work=$(mktemp -d -p /dev/shm)
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

"$make_sample_driver" multi original.com
"$make_sample_image" SUNSET.TGA
{ printf '\n61\n'; for _ in $(seq 1 26); do printf '\n'; done; } > answers
