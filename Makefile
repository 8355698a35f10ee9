# The two everyday commands: `make play` and `make test`. Both install what is missing first.
BUILD       ?= build
BUILD_SAN   ?= build-sanitize
BUILD_WARN  ?= build-warnings
BUILD_FUZZ  ?= build-fuzz
BUILD_LIBCXX ?= build-libcxx
BUILD_WEB   ?= build-web
BUILD_ANDROID_HOST ?= build-android-host
BUILD_ARM64 ?= build-arm64
# Libraries and sources the phone targets build once and keep outside the clone.
PHONE_CACHE := $(shell bash scripts/setup-phone.sh cache)
FUZZ_NAMES  ?= level_data snapshot play_log prefs_store
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

# Every native and browser build compiles through ccache, kept beside the phone libraries outside the
# clone, so a fresh clone of a tree built before compiles almost nothing. Paths under the clone are
# hashed relative to it and the build folder is left out of the hash, so two clones share the
# objects. `make CCACHE=` in a new build folder builds without it.
CCACHE      ?= ccache
ifneq ($(CCACHE),)
export CMAKE_CXX_COMPILER_LAUNCHER = $(CCACHE)
export CMAKE_C_COMPILER_LAUNCHER = $(CCACHE)
export CCACHE_DIR ?= $(PHONE_CACHE)/ccache
export CCACHE_BASEDIR = $(CURDIR)
export CCACHE_NOHASHDIR = 1
export CCACHE_MAXSIZE ?= 4G
endif

.PHONY: setup configure build play test test-sanitize fuzz-short bench clean test-libcxx web test-web \
  test-android-files test-arm64 check-warnings check-format

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/pairvale $(ARGS)

test: build
	@bash scripts/run_ctest.sh $(BUILD) $(JOBS)

# The one test that skips itself under the sanitizers: it counts allocations, and theirs are their own.
SANITIZE_SKIPS = StillScreenAllocationTest.AStillScreenAllocatesNothingFromFrameToFrame
test-sanitize: setup
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAIRVALE_SANITIZE=ON > /dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  bash scripts/run_ctest.sh $(BUILD_SAN) $(JOBS) $(SANITIZE_SKIPS)

# Every target the regular build makes (game, tool, tests, benchmarks, content tools), with the
# regular flags, compiled again from scratch in $(BUILD_WARN) and failed on any warning in its log
# (build.log there). The compiler cache keeps each object's warnings and says them again, so from
# scratch costs little, and an object built before cannot hide its warnings. CI runs it on the
# regular build itself, which the tests then use as it is.
check-warnings: setup
	@$(MAKE) --no-print-directory configure BUILD=$(BUILD_WARN) \
	  CMAKE_FLAGS="$(CMAKE_FLAGS) -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF"
	@bash scripts/check_warnings.sh $(BUILD_WARN) $(JOBS)

# The C++ files against the committed .clang-format, nothing changed (scripts/check_format.sh).
check-format: setup
	@JOBS=$(JOBS) bash scripts/check_format.sh

# Each fuzz target for FUZZ_SECONDS under clang with ASan and UBSan, JOBS of them at once; fails if any
# crashed, whose input is left in $(BUILD_FUZZ)/fuzz/. `make fuzz-short FUZZ_SECONDS=600` is the long
# run by hand.
fuzz-short: setup
	@CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAIRVALE_SANITIZE=ON \
	  -DPAIRVALE_FUZZ_SECONDS=$(FUZZ_SECONDS) > /dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_NAMES))
	@bash scripts/fuzz_short.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(JOBS) $(FUZZ_NAMES)

# The whole suite under clang with LLVM's standard library (the one Android's NDK and the browser
# toolchain use). GoogleTest is built from Debian's sources with the same library; the benchmarks are
# left out (Debian's benchmark library is built for GNU's). Optimised as the regular build is, without
# its debug information, which changes no instruction and is a third of the compile. Then the GNU
# build's boards are compared.
test-libcxx: build
	@bash scripts/setup-phone.sh libcxx
	@bash scripts/build_gtest_libcxx.sh $(BUILD_LIBCXX)/googletest $(JOBS)
	@CXX=clang++ cmake -S . -B $(BUILD_LIBCXX) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ \
	  -DCMAKE_PREFIX_PATH=$(CURDIR)/$(BUILD_LIBCXX)/googletest/root -DPAIRVALE_BENCH=OFF -DPAIRVALE_FUZZ=OFF > /dev/null
	@cmake --build $(BUILD_LIBCXX) -j $(JOBS)
	@bash scripts/run_ctest.sh $(BUILD_LIBCXX) $(JOBS)
	bash tests/same_boards.sh $(BUILD)/pairvale-cli $(BUILD_LIBCXX)/pairvale-cli

# The game in WebAssembly ($(BUILD_WEB)/pairvale.html with its .js, .wasm and .data), with the asset
# folder of the native build packed in. Serve the folder and open pairvale.html.
web: configure
	@bash scripts/setup-phone.sh web
	@cmake --build $(BUILD) -j $(JOBS) --target pairvale_assets pairvale_levels
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(BUILD_WEB) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DPAIRVALE_WEB_PREFIX=$(PHONE_CACHE)/web/prefix -DPAIRVALE_WEB_ASSETS=$(CURDIR)/$(BUILD)/assets > /dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(BUILD_WEB) -j $(JOBS)

# Played by touch on a phone-shaped page in headless Chromium; screenshots in $(BUILD_WEB)/test-web/.
test-web: web
	NODE_PATH=$(PHONE_CACHE)/web/node/node_modules node tools/web/phone_test.js $(BUILD_WEB) $(BUILD_WEB)/test-web

# What of the Android project can be checked here: its XML, the manifest against the API 29
# framework, and its native CMake configured and built for this machine against Debian's SDL sources.
test-android-files: setup
	@bash scripts/setup-phone.sh android
	bash android/check_files.sh $(BUILD_ANDROID_HOST) $(PHONE_CACHE)/src $(JOBS)

# The whole suite cross-built for ARM64 and run under qemu (heavy: not part of CI).
test-arm64: setup
	@bash scripts/setup-phone.sh arm64
	@cmake -S . -B $(BUILD_ARM64) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake > /dev/null
	@cmake --build $(BUILD_ARM64) -j $(JOBS)
	ctest --test-dir $(BUILD_ARM64) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done
	@echo "== pairvale --bench 600 on every screen (software renderer; a window under Xvfb)"
	@bash bench/frame_table.sh $(BUILD) 600
	@echo "== the same with a pair removed every 0.5 s and a reshuffle every 2.5 s (effects playing)"
	@rm -f $(BUILD)/bench.db && ./$(BUILD)/pairvale-cli prefs --prefs $(BUILD)/bench.db set str_tutorial_classic int 1 > /dev/null
	@./$(BUILD)/pairvale --headless --prefs $(BUILD)/bench.db --scene GamePlay --mode 1 --level 150 \
	  --level-file bench/full_board.json --seed 5 --bench 600 --input bench/effects_input.txt 2>/dev/null | tail -1

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_LIBCXX) $(BUILD_WEB) $(BUILD_ANDROID_HOST) $(BUILD_ARM64)
