#!/usr/bin/env bash
# One entry point for players and developers:
#   ./build.sh play [velmora options]   install what is missing, build, start the game
#   ./build.sh test                     install what is missing, build, run every test
#   ./build.sh sanitize                 the tests again under AddressSanitizer and UBSan
#   ./build.sh tidy                     clang-tidy's checks over every source file
#   ./build.sh fuzz [SECONDS]           build the fuzz targets with clang and run each for a while
#   ./build.sh fuzz-long [RUNS]         each fuzz target for RUNS executions (default 10 million), with coverage
#   ./build.sh soak [MINUTES]           the game plays itself over every level, memory sampled (scripts/soak.sh)
#   ./build.sh save-trials [TRIALS]     kill the game mid-save, and make its saves fail (velmora-save-trials)
#   ./build.sh mutate [CASES]           broken copies of the shipped data under the sanitizer build (scripts/mutate.sh)
#   ./build.sh bench                    build and run the benchmarks
#   ./build.sh package                  build a Debian package of the game (build-package/velmora_*.deb)
#   ./build.sh web                      build the browser version into build-web/site/ (web/libs.sh, Emscripten)
#   ./build.sh web-serve [PORT]         build it and serve it on 127.0.0.1 (default port 8080)
#   ./build.sh web-test                 build it and run the browser tests in headless chromium (web/tests)
#   ./build.sh web-bench                build it and print the browser figures (web/tests/bench.mjs)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ lld pkg-config libsdl2-dev libepoxy-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev
  libbenchmark-dev libnotify-dev libvorbis-dev glslang-tools fonts-dejavu-core libgl1-mesa-dri libegl-mesa0 libegl1)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
PACKAGE_PACKAGES=(dpkg-dev fakeroot)  # dpkg-shlibdeps finds the runtime packages the game links
# The browser build: Emscripten, the source packages' unpacking (dpkg-dev), the header-only libraries,
# the font; its tests run in Debian's chromium under node.
WEB_PACKAGES=(emscripten dpkg-dev debian-archive-keyring cmake ninja-build nlohmann-json3-dev libglm-dev libstb-dev
  libfmt-dev libcli11-dev fonts-dejavu-core)
WEB_TEST_PACKAGES=(chromium nodejs npm)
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

web_build() {
  install_missing "${WEB_PACKAGES[@]}"
  local prefix
  prefix=$(web/libs.sh build-web)
  # shellcheck source=web/emenv.sh
  . web/emenv.sh build-web
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
    -DVELMORA_FUZZ=OFF -DVELMORA_WERROR=ON -DVELMORA_WEB_PREFIX="$prefix" >/dev/null
  cmake --build build-web -j "$JOBS"
  echo "web: the site is in build-web/site/"
}

web_test_setup() {
  local missing=0
  for p in "${WEB_TEST_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing=1
  done
  # A node and npm from elsewhere (e.g. NodeSource's node, which brings its own npm) serve as well.
  if [ $missing -eq 1 ] && { ! command -v chromium >/dev/null || ! command -v npm >/dev/null; }; then
    install_missing chromium
    command -v npm >/dev/null || install_missing nodejs npm
  fi
  # puppeteer-core never downloads a browser; the tests drive /usr/bin/chromium.
  (cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}

mapfile -t FUZZ_TARGETS < <(for src in fuzz/*_fuzz.cpp; do basename "$src" _fuzz.cpp; done)  # built as fuzz_NAME

configure_asan() {
  # -O1 with line tables only: readable sanitizer reports at a fraction of the compile time.
  configure build-asan -DVELMORA_TESTS=ON -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1"
}

fuzz_build() {
  install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  CC=clang CXX=clang++ configure build-fuzz -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
    -DVELMORA_SANITIZE=OFF -DVELMORA_WERROR=OFF
  for name in "${FUZZ_TARGETS[@]}"; do cmake --build build-fuzz -j "$JOBS" --target "fuzz_$name"; done
}

fuzz_run() {  # NAME [libFuzzer options...]
  local name=$1; shift
  local target="fuzz_$name" corpus="build-fuzz/corpus/fuzz_$name"
  mkdir -p "$corpus"
  # Seeds: fuzz/corpus/NAME (committed), then the real inputs of each reader.
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  case "$name" in
    nrbf_reader) [ -d ../shared/nrbf ] && seeds+=(../shared/nrbf) ;;
    json_assets) seeds+=(assets/scenes assets/settings assets/templates) ;;
    input_script) seeds+=(examples) ;;
  esac
  # Inputs are held to 64 KiB (the 2.5 MB seed is cut to that), so a run tries many; an input that
  # takes over 10 s counts as a fault. A crashing input is kept as build-fuzz/fuzz_NAME-crash-*.
  "build-fuzz/fuzz/$target" "$@" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="build-fuzz/$target-" "$corpus" "${seeds[@]}"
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
      -DVELMORA_FUZZ=OFF -DVELMORA_TIDY=OFF
    ctest --test-dir build --output-on-failure --no-tests=error -j "$JOBS" --timeout 300
    ;;
  tidy)
    # clang-tidy's checks (.clang-tidy) over every source file, as a test of its own.
    install_missing "${PACKAGES[@]}" clang-tidy
    configure_and_build build -DVELMORA_TESTS=ON -DVELMORA_BENCH=ON -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=OFF \
      -DVELMORA_FUZZ=OFF -DVELMORA_TIDY=ON
    ctest --test-dir build --output-on-failure -R '^Tidy\.' --no-tests=error --timeout 3600
    ;;
  sanitize)
    install_missing "${PACKAGES[@]}"
    configure_asan
    cmake --build build-asan -j "$JOBS"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$JOBS" --timeout 600 -E '^WholeBinary\.'
    # (Each binary run whole in one process is the plain suite's check; under the sanitizers it would
    # only run every test a second time.)
    ;;
  fuzz)
    fuzz_build
    seconds=${1:-30}
    for name in "${FUZZ_TARGETS[@]}"; do
      echo "Fuzzing fuzz_$name for ${seconds}s"
      fuzz_run "$name" -max_total_time="$seconds"
    done
    ;;
  fuzz-long)
    # Every target for RUNS executions (default 10 million), the three side by side; each log ends in
    # libFuzzer's final coverage line, printed per target at the end.
    fuzz_build
    runs=${1:-10000000}
    pids=()
    for name in "${FUZZ_TARGETS[@]}"; do
      echo "Fuzzing fuzz_$name for $runs runs (log: build-fuzz/fuzz_$name-long.log)"
      fuzz_run "$name" -runs="$runs" -print_final_stats=1 >"build-fuzz/fuzz_$name-long.log" 2>&1 &
      pids+=($!)
    done
    failed=0
    for i in "${!pids[@]}"; do
      name=${FUZZ_TARGETS[$i]}
      status=0
      wait "${pids[$i]}" || status=$?
      log="build-fuzz/fuzz_$name-long.log"
      done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
      echo "fuzz_$name: exit $status; ${done_line:-no DONE line}; $(grep -E '^Done [0-9]+ runs' "$log" | tail -1 || true)"
      if [ "$status" -ne 0 ]; then
        failed=1
        grep -E 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|SUMMARY|runtime error' "$log" | head -5 || true
      fi
    done
    exit $failed
    ;;
  soak)
    # The game plays itself over every level for MINUTES (default 30), headless; see scripts/soak.sh.
    install_missing "${PACKAGES[@]}"
    configure build
    cmake --build build -j "$JOBS" --target velmora
    scripts/soak.sh --minutes "${1:-30}" "${@:2}"
    ;;
  save-trials)
    # TRIALS runs killed mid-save (default 1000) and a fifth as many under write faults.
    install_missing "${PACKAGES[@]}"
    configure build
    cmake --build build -j "$JOBS" --target velmora velmora-save-trials velmora_fault_shim
    trials=${1:-1000}
    build/src/tools/save_trials/velmora-save-trials --game build/src/velmora \
      --shim build/src/tools/save_trials/libvelmora_fault_shim.so --trials "$trials" --fault-trials $((trials / 5)) \
      --jobs "$JOBS" "${@:2}"
    ;;
  mutate)
    # CASES broken copies of the shipped data (default 5000) under the sanitizer build; see scripts/mutate.sh.
    install_missing "${PACKAGES[@]}"
    configure build
    cmake --build build -j "$JOBS" --target velmora-mutate
    configure_asan
    cmake --build build-asan -j "$JOBS" --target velmora
    scripts/mutate.sh --cases "${1:-5000}" --jobs "$JOBS" "${@:2}"
    ;;
  bench)
    install_missing "${PACKAGES[@]}"
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
    for b in build-bench/bench/bench_*; do [ -x "$b" ] && "$b"; done
    ;;
  package)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    configure_and_build build-package -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
      -DVELMORA_FUZZ=OFF -DVELMORA_SANITIZE=OFF -DVELMORA_WERROR=OFF
    (cd build-package && cpack -G DEB)
    ls build-package/*.deb
    ;;
  web)
    web_build
    ;;
  web-serve)
    web_build
    exec node web/serve.mjs build-web/site "${1:-8080}"
    ;;
  web-test)
    web_build
    web_test_setup
    # The desktop program too: the replay case compares the page's run with its.
    install_missing "${PACKAGES[@]}"
    configure build
    cmake --build build -j "$JOBS" --target velmora
    (cd web/tests && VELMORA_NATIVE="$PWD/../../build/src/velmora" node --test --test-concurrency=1 tests/)
    ;;
  web-bench)
    web_build
    web_test_setup
    configure build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
    cmake --build build-bench -j "$JOBS" --target velmora
    node web/tests/bench.mjs --native build-bench/src/velmora "$@"
    ;;
  *)
    echo "usage: ./build.sh play|test|tidy|sanitize|fuzz [SECONDS]|fuzz-long [RUNS]|soak [MINUTES]|save-trials [TRIALS]|mutate [CASES]|bench|package|web|web-serve [PORT]|web-test|web-bench" >&2
    exit 2
    ;;
esac
