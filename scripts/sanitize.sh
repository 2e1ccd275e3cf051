#!/usr/bin/env bash
# Builds the whole tree a second time with clang 14 into build-sanitize, every warning an error and
# AddressSanitizer and UndefinedBehaviorSanitizer compiled into every program, library, component
# and test, then runs every test on that build. Any report fails the run, also one made by a
# program a test starts (ambrel, ambrel-setup, ambrel-fixdb) whose exit code the test may expect
# to be non-zero: each process writes its reports into a folder that must stay empty.
# Leaks are checked too; scripts/sanitizers/lsan.supp lists the system libraries whose leaks are
# not ours, each with why. GCC 12 cannot build the tree with -fsanitize=undefined, so clang does.
#   scripts/sanitize.sh            (build folder: $AMB_SANITIZE_DIR, else build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/install-deps.sh
build="${AMB_SANITIZE_DIR:-build-sanitize}"
compiler=""
for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null; then
        compiler=$(command -v "$candidate")
        break
    fi
done
if [ -z "$compiler" ]; then
    echo "sanitize.sh: no clang++ found (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The frame pointer keeps the reports' stacks whole; the tests' time limits are multiplied, as
# instrumented code runs a few times slower.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DAMB_TEST_TIMEOUT_SCALE=4 "${launcher[@]}"

# The options hold for the build too: it runs each test program to list its tests.
reports="$root/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
common="halt_on_error=1:print_stacktrace=1:log_path=$reports/report"
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
if [ -n "$symbolizer" ]; then
    common="$common:external_symbolizer_path=$symbolizer"
fi
export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="$common:report_error_type=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
status=0
cmake --build "$build" -j"$(nproc)" && ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
if [ -n "$(ls -A "$reports")" ]; then
    echo "sanitize.sh: the sanitizers reported (each file is one process's report):" >&2
    for file in "$reports"/*; do
        echo "==== $file" >&2
        cat "$file" >&2
    done
    exit 1
fi
if [ "$status" -ne 0 ]; then
    exit "$status"
fi
echo "sanitize.sh: every test passed under AddressSanitizer and UndefinedBehaviorSanitizer ($compiler), no report"
