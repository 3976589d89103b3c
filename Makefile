# The two commands a new user needs: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps build test run clean bench

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Builds the suite and starts it in demo/, creating the demo database there on first use.
run: build
	@mkdir -p demo
	@if [ -x $(BUILD)/tavdemo ] && [ ! -e demo/TAVREN.NAM ]; then (cd demo && $(abspath $(BUILD))/tavdemo); fi
	cd demo && $(abspath $(BUILD))/tavrenna

bench: build
	bench/run

clean:
	rm -rf $(BUILD)
