# ZOR-XT: `make run` builds and starts the program, `make test` builds and runs every test.
# Both first install what is missing on a Debian machine.

BUILD_DIR   ?= build
BENCH_DIR   ?= build-bench
BUILD_TYPE  ?= Debug
FUZZ_SECONDS ?= 10
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

# Precompiled headers and ccache get along only with these.
export CCACHE_SLOPPINESS = pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure build run test bench fuzz clean format

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	./$(BUILD_DIR)/src/zor-xt

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} \
		ctest --output-on-failure --parallel $(JOBS) --timeout 300

# Every bench runs, whatever an earlier one did; a bench that fails (a crash, a check that does
# not hold) fails the run at the end, named. A bench that finds no display for a part of it says
# so and goes on: that is no failure.
bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DZOR_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) --parallel $(JOBS) --target benches
	@failed=""; \
	for b in $(BENCH_DIR)/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then \
			"$$b" || failed="$$failed $$(basename $$b)"; \
		fi; \
	done; \
	if [ -n "$$failed" ]; then echo "Benches that failed:$$failed"; exit 1; fi

# Each fuzz target for FUZZ_SECONDS seconds (default 10) under the sanitizers; see fuzz/README.md.
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz.sh

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) build-fuzz
