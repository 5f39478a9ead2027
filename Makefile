# make          build display-emulator and the tools (installs Debian packages it lacks)
# make run      build and start the emulator
# make test     warnings-as-errors build, unit tests, sanitizer build of the tests, format check
# make format   reformat the sources
# make screenshot  retake docs/screenshot.png from the real window under Xvfb
# make specimen redraw docs/fonts.png, the picture of all thirteen fonts
# make reference-scene   redraw tests/data/demo_scene.pbm with the independent scene model
# make differential CASES=N SEED=S   compare N random call lists of the library and the model
# make bench    Google Benchmark timings of the renderer, built at -O2 like the peer figures
# make bench-instructions  callgrind instruction counts of the shape set, scene and expansion

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps test-deps build run test unit-tests sanitize-tests format format-check specimen clean
.PHONY: reference-scene screenshot differential
.PHONY: bench bench-build bench-instructions

all: build

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps test

build: deps
	cmake -S . -B $(BUILD) -DLLR_BUILD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/display-emulator

test: test-deps format-check unit-tests sanitize-tests

unit-tests:
	cmake -S . -B $(BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize-tests:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLLR_WERROR=ON -DLLR_SANITIZE=ON \
	    -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -LE no-sanitize

screenshot: build test-deps
	DISPLAY_EMULATOR=$(BUILD)/display-emulator python3 tests/e2e/take_screenshot.py docs/screenshot.png

format:
	clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run --Werror $(SOURCES) || { echo "format-check: run 'make format'" >&2; exit 1; }

specimen: build
	./$(BUILD)/tools/font-specimen docs/fonts.png

bench-build: test-deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	    -DLLR_WERROR=ON -DLLR_BUILD_HOST=OFF -DLLR_BUILD_TESTS=OFF -DLLR_BUILD_BENCH=ON \
	    $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS)

bench: bench-build
	./$(BENCH_BUILD)/bench/renderer-benchmarks $(BENCH_FLAGS)

bench-instructions: bench-build
	bench/count-instructions ./$(BENCH_BUILD)/bench/instruction-counts

reference-scene:
	python3 tools/reference_scene.py tests/data/demo_scene.pbm

CASES ?= 100000
SEED ?= 1
differential:
	cmake -S . -B $(BUILD) -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target render_calls
	python3 tests/differential/compare_with_model.py --driver $(BUILD)/tests/differential/render_calls \
	    --cases $(CASES) --seed $(SEED) --jobs $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD)
