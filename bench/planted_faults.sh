#!/usr/bin/env bash
# Plants one-line faults in the source, one at a time, and says which tests
# catch each: the fault is put in with sed, the build folder rebuilt, the
# tests run, and the file put back as it was before the next.
#
#   bench/planted_faults.sh [build folder] [ctest options]
#
# The build folder (default build) must be configured with the tests on. The
# ctest options default to the unit and tape tests; give others (say -E '^$'
# for every test) to widen the run. ONLY=regex plants just the faults whose
# names match it.
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
selection=("$@")
[ ${#selection[@]} -gt 0 ] || selection=(-L '^(unit|tape)$')
[ -f "$build/CMakeCache.txt" ] || { echo "planted_faults: $build is not a configured build folder" >&2; exit 2; }
jobs="${JOBS:-8}"

# name | file | sed expression that makes the fault
faults=(
  "recovery save replaces a RECOV file|src/app/recovery_save.cpp|s/services::publishNew(machine, \([^,]*\), name)/(services::publishReplacing(machine, \1, name), true)/"
  "recovery save replaces a file in a host folder|src/machine/dos/pending_files.cpp|s/return place(pending, file, std::string(name), false);/return place(pending, file, std::string(name), true);/"
  "fatal end without the recovery save|src/app/fatal_error.cpp|s/saveRecoveryFile(program)/std::optional<RecoveryOutcome>()/"
  "the flow ends on a DOS error without the save|src/app/flow.cpp|s/reportFatalError(program, error)/reportOutOfMemory(program)/g"
  "waits do not make up a late wake-up|src/machine/machine.cpp|s/deadline = std::max(onTime, now + length \/ 2);/deadline = now + length;/"
  "waits never keep to the timeline|src/machine/machine.cpp|s/if (catchUp > 0 \&\& /if (catchUp < 0 \&\& /"
  "visible hosts do not keep to the timeline|src/platform/real_time_clock.h|s/timelineCatchUpNs = 250'000'000;/timelineCatchUpNs = 0;/"
  "the real-clock hosts' shared base does not keep to the timeline|src/host/common/real_clock_frontend.h|s/{ return platform::timelineCatchUpNs; }/{ return 0; }/"
  "a key the full buffer cannot take is lost|src/host/common/key_queue.cpp|s/if (waiting_.empty() \&\& machine.keyboard().size() < machine::Keyboard::capacity) enter(machine, word);/if (true) enter(machine, word);/"
  "waiting keys go in beside unread ones|src/host/common/key_queue.cpp|s/    if (!machine.keyboard().empty()) return false;/    if (machine.keyboard().size() >= machine::Keyboard::capacity) return false;/"
  "observers are not told of the key polls|src/host/common/host_frontend.cpp|s/observer->atKeyPoll(now, idle);/(void)observer, (void)now, (void)idle;/"
  "keyboard buffer of 16 keys|src/machine/keyboard.h|s/capacity = 15;/capacity = 16;/"
  "SETUP.DAT number up to 32768|src/settings/parse_settings.cpp|s/rounded > 32767/rounded > 32768/"
  "SETUP.DAT number up to 65535|src/settings/parse_settings.cpp|s/rounded > 32767/rounded > 65535/"
  "the served host with no page wakes at every blink|src/host/headless/screenless_frontend.cpp|s/if (watched() \&\& machine::currentScreen/if (machine::currentScreen/"
  "a page that comes to watch leaves the served host asleep|src/host/remote/server_core.cpp|s/^        if (wake_) wake_();/        (void)0;/"
  "the glide's own rows step from the first source pixel|src/host/sdl/tall_picture.cpp|s/return {step, step \/ 2};/return {step, 0};/"
)

backup="$(mktemp)"
planted=""
restore() {
  if [ -n "$planted" ]; then
    cp "$backup" "$planted"
    planted=""
  fi
}
trap 'restore; rm -f "$backup"' EXIT
trap 'exit 130' INT TERM

build_quietly() { cmake --build "$build" -j"$jobs" >"$build/planted_faults_build.log" 2>&1; }

# Prints the names of the tests that fail, one a line.
failing_tests() {
  local list="$build/Testing/Temporary/LastTestsFailed.log"
  rm -f "$list"
  (cd "$build" && ctest -j"$jobs" --no-tests=error "${selection[@]}" >"planted_faults_tests.log" 2>&1)
  [ -f "$list" ] && cut -d: -f2- "$list"
}

echo "== without a fault"
build_quietly || { echo "the build fails without a fault: see $build/planted_faults_build.log"; exit 1; }
baseline="$(failing_tests)"
if [ -n "$baseline" ]; then
  echo "   failing already (left out below):"
  sed 's/^/     /' <<<"$baseline"
fi

for fault in "${faults[@]}"; do
  IFS='|' read -r name file expression <<<"$fault"
  [[ "$name" =~ ${ONLY:-.} ]] || continue
  echo "== $name ($file)"
  cp "$file" "$backup"
  planted="$file"
  sed -i "$expression" "$file"
  if cmp -s "$file" "$backup"; then
    echo "   NOT PLANTED: the line is not in $file"
    restore
    continue
  fi
  if ! build_quietly; then
    echo "   does not build (see $build/planted_faults_build.log)"
    restore
    continue
  fi
  caught="$(grep -Fxv -f <(printf '%s\n' "$baseline") <<<"$(failing_tests)" | sed '/^$/d' || true)"
  if [ -n "$caught" ]; then
    echo "   caught by $(wc -l <<<"$caught"):"
    sed 's/^/     /' <<<"$caught"
  else
    echo "   NOT CAUGHT"
  fi
  restore
done

echo "== rebuilding without a fault"
build_quietly
