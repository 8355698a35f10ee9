# The two everyday commands: `make play` and `make test`. Both install what is missing first.
BUILD       ?= build
BUILD_SAN   ?= build-sanitize
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build play test test-sanitize bench clean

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

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done
	@echo "== pairvale --bench 600 (160 tiles, software renderer)"
	@rm -f $(BUILD)/bench.db && ./$(BUILD)/pairvale-cli prefs --prefs $(BUILD)/bench.db set str_tutorial_classic int 1 > /dev/null
	@./$(BUILD)/pairvale --headless --prefs $(BUILD)/bench.db --scene GamePlay --mode 1 --level 150 \
	  --level-file bench/full_board.json --seed 5 --bench 600 2>/dev/null | tail -1

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
