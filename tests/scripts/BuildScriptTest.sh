#!/usr/bin/env bash
# scripts/build, shared by scripts/run and scripts/test: it configures a new build folder and leaves a
# configured one as it is. A stand-in cmake on PATH records how it is called.
set -euo pipefail
script="$1/scripts/build"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >> "$CMAKE_CALLS"
FAKE
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH" CMAKE_CALLS="$work/calls"

fail() { echo "FAIL: $1"; echo "cmake was called:"; cat "$CMAKE_CALLS" 2>/dev/null; exit 1; }
run() { rm -f "$CMAKE_CALLS"; env "$@" bash "$script" > /dev/null; }

# A new folder is configured, then built.
run -u CMAKE_BUILD_TYPE TENORO_BUILD_DIR="$work/new"
grep -q -- "-S .* -B $work/new .*-DCMAKE_BUILD_TYPE=RelWithDebInfo" "$CMAKE_CALLS" || fail "a new folder was not configured"
grep -q -- "--build $work/new" "$CMAKE_CALLS" || fail "a new folder was not built"

# A configured folder (here a Debug one) is only built.
mkdir -p "$work/configured"
printf 'CMAKE_BUILD_TYPE:STRING=Debug\nTENORO_SANITIZE:BOOL=ON\n' > "$work/configured/CMakeCache.txt"
run -u CMAKE_BUILD_TYPE TENORO_BUILD_DIR="$work/configured"
[ "$(grep -c -- "-S " "$CMAKE_CALLS" || true)" = 0 ] || fail "a configured folder was configured again"
grep -q -- "--build $work/configured" "$CMAKE_CALLS" || fail "a configured folder was not built"
run TENORO_BUILD_DIR="$work/configured" CMAKE_BUILD_TYPE=Debug
[ "$(grep -c -- "-S " "$CMAKE_CALLS" || true)" = 0 ] || fail "asking for the type it has configured it again"

# Asking for another type changes the type and nothing else.
run TENORO_BUILD_DIR="$work/configured" CMAKE_BUILD_TYPE=Release
grep -q -- "-B $work/configured -DCMAKE_BUILD_TYPE=Release$" "$CMAKE_CALLS" || fail "another build type was not taken"
echo "scripts/build: configures new folders only"
