# The two everyday commands: `make play` and `make test`. Both install what is missing first.
BUILD       ?= build
BUILD_SAN   ?= build-sanitize
BUILD_FUZZ  ?= build-fuzz
FUZZ_NAMES  ?= level_data snapshot play_log prefs_store
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build play test test-sanitize fuzz-short bench clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/pairvale $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: setup
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAIRVALE_SANITIZE=ON > /dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS under clang with ASan and UBSan; stops at the first crash, whose
# input is left in $(BUILD_FUZZ)/fuzz/. `make fuzz-short FUZZ_SECONDS=600` is the long run by hand.
fuzz-short: setup
	@CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAIRVALE_SANITIZE=ON \
	  -DPAIRVALE_FUZZ_SECONDS=$(FUZZ_SECONDS) > /dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_NAMES))
	@for f in $(FUZZ_NAMES); do \
	  log=$(BUILD_FUZZ)/fuzz/$$f.log; echo "== fuzz $$f ($(FUZZ_SECONDS) s)"; \
	  if cmake --build $(BUILD_FUZZ) --target fuzz_$$f > $$log 2>&1; then \
	    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' $$log; \
	  else tail -n 60 $$log; echo "fuzz $$f: crash or failure, input in $(BUILD_FUZZ)/fuzz/"; exit 1; fi; \
	done

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done
	@echo "== pairvale --bench 600 on every screen (software renderer; a window under Xvfb)"
	@bash bench/frame_table.sh $(BUILD) 600
	@echo "== the same with a pair removed every 0.5 s and a reshuffle every 2.5 s (effects playing)"
	@rm -f $(BUILD)/bench.db && ./$(BUILD)/pairvale-cli prefs --prefs $(BUILD)/bench.db set str_tutorial_classic int 1 > /dev/null
	@./$(BUILD)/pairvale --headless --prefs $(BUILD)/bench.db --scene GamePlay --mode 1 --level 150 \
	  --level-file bench/full_board.json --seed 5 --bench 600 --input bench/effects_input.txt 2>/dev/null | tail -1

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
