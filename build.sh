#!/usr/bin/env bash
# One entry point for players and developers:
#   ./build.sh play [velmora options]   install what is missing, build, start the game
#   ./build.sh test                     install what is missing, build, run every test
#   ./build.sh sanitize                 the tests again under AddressSanitizer and UBSan
#   ./build.sh fuzz [SECONDS]           build the fuzz targets with clang and run each for a while
#   ./build.sh bench                    build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libepoxy-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev
  libbenchmark-dev libnotify-dev fonts-dejavu-core libgl1-mesa-dri libegl-mesa0 libegl1)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
JOBS=${JOBS:-$(nproc)}

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure() {  # DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure_and_build() {  # DIR [cmake options...]
  configure "$@"
  cmake --build "$1" -j "$JOBS"
}

cmd=${1:-play}
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing "${PACKAGES[@]}"
    # Only the game is built; the test options of build/ are left as they are, so `test` after
    # `play` (or the reverse) rebuilds nothing it does not need.
    configure build
    cmake --build build -j "$JOBS" --target velmora
    exec ./build/src/velmora "$@"
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    # Every option the suite depends on is set here, whatever configured build/ before.
    configure_and_build build -DVELMORA_TESTS=ON -DVELMORA_BENCH=ON -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=OFF \
      -DVELMORA_FUZZ=OFF
    ctest --test-dir build --output-on-failure --no-tests=error -j "$JOBS" --timeout 300
    ;;
  sanitize)
    install_missing "${PACKAGES[@]}"
    # -O1 with line tables only: readable sanitizer reports at a fraction of the compile time.
    configure_and_build build-asan -DVELMORA_TESTS=ON -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$JOBS" --timeout 600
    ;;
  fuzz)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    seconds=${1:-30}
    CC=clang CXX=clang++ configure build-fuzz -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
      -DVELMORA_SANITIZE=OFF -DVELMORA_WERROR=OFF
    # Each fuzz/NAME_fuzz.cpp is the target fuzz_NAME; only those are built.
    for src in fuzz/*_fuzz.cpp; do
      name=$(basename "$src" _fuzz.cpp)
      target="fuzz_$name"
      cmake --build build-fuzz -j "$JOBS" --target "$target"
      corpus="build-fuzz/corpus/$target"
      mkdir -p "$corpus"
      # Seeds: fuzz/corpus/NAME (committed), then the real inputs of each reader.
      seeds=()
      [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
      case "$name" in
        nrbf_reader) [ -d ../shared/nrbf ] && seeds+=(../shared/nrbf) ;;
        json_assets) seeds+=(assets/scenes assets/settings assets/templates) ;;
        input_script) seeds+=(examples) ;;
      esac
      echo "Fuzzing $target for ${seconds}s"
      # Inputs are held to 64 KiB (the 2.5 MB seed is cut to that), so a short run tries many; an input
      # that takes over 10 s counts as a fault.
      "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="build-fuzz/$target-" "$corpus" "${seeds[@]}"
    done
    ;;
  bench)
    install_missing "${PACKAGES[@]}"
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
    for b in build-bench/bench/bench_*; do [ -x "$b" ] && "$b"; done
    ;;
  *)
    echo "usage: ./build.sh play|test|sanitize|fuzz [SECONDS]|bench" >&2
    exit 2
    ;;
esac
