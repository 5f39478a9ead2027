# make          build display-emulator and the tools (installs Debian packages it lacks)
# make run      build and start the emulator
# make test     warnings-as-errors build, unit tests, sanitizer build of the tests, format check,
#               the unit tests and the differential comparison on the compact build, a few seconds
#               of each fuzzer, the cross tests (make cross-tests)
# make format   reformat the sources
# make screenshot  retake docs/screenshot.png and docs/thermostat.png from real windows under Xvfb,
#               and docs/scene-page.png from the page in headless chromium
# make specimen redraw docs/fonts.png, the picture of all thirteen fonts
# make reference-scene   redraw tests/data/demo_scene.pbm with the independent scene model
# make differential CASES=N SEED=S   compare N random call lists of the library and the model,
#               in the default build and in the compact one (LLR_COMPACT)
# make bench    Google Benchmark timings of the renderer, built at -O2 like the peer figures
# make bench-instructions  callgrind instruction counts of the shape set, scene and expansion
# make idle-cpu the share of a core that idle windows take, IDLE_SECONDS (default 20) under Xvfb
# make motion-cpu  the share of a core a 62.5-frames-a-second animation takes, beside the least
#               program on the window library that presents at that rate (MOTION_SECONDS, 20)
# make web      the scene editor page in build-web/, built by emscripten (serve it with
#               python3 -m http.server -d build-web)
# make web-test the page in headless chromium against display-snapshot; part of `make test`
# make fuzz     run every fuzzer for FUZZ_SECONDS (default 60) each, corpus kept in build-fuzz/
# make cross-tests  the library built for big-endian s390x and 32-bit ARM Linux (under qemu-user)
#               and for Cortex-M0+ and Cortex-M4F firmware (under qemu-system-arm; the M4F with
#               LLR_SEPARATE_FONTS and the whole header): picture digests equal to the host's,
#               the differential on both Linux targets, the status example, no heap, no double
#               precision outside the arcs
# make size     code and read-only data of each library object for Cortex-M0+ at -Os (also with
#               LLR_COMPACT) and x86-64 at -O2, and the example firmware's flash

# make and make run build here; the tests build with warnings as errors in a folder of their
# own, so that switching between the two rebuilds nothing.
BUILD ?= build
TEST_BUILD ?= build-test
SANITIZE_BUILD ?= build-sanitize
COMPACT_BUILD ?= build-compact
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 4
FUZZERS ?= renderer terminal pbm_reader scene_parser import_parsers controller_stream
FUZZ_FLAGS = -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1

.PHONY: all deps test-deps build run test unit-tests sanitize-tests compact-tests format format-check
.PHONY: specimen clean
.PHONY: reference-scene screenshot differential
.PHONY: bench bench-build bench-instructions idle-cpu motion-cpu
.PHONY: fuzz-build fuzz fuzz-smoke cross-tests size
.PHONY: web web-test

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

# The steps of `make test`, in order; each is a target of its own, run with its output in
# $(TEST_LOGS)/STEP.log (scripts/run-steps says how a step's count is found in its log).
TEST_STEPS = format-check unit-tests sanitize-tests compact-tests fuzz-smoke web-test cross-tests
TEST_LOGS ?= build-logs

test: test-deps
	@MAKE="$(MAKE)" scripts/run-steps --logs $(TEST_LOGS) --title "make test" $(TEST_STEPS)

unit-tests:
	cmake -S . -B $(TEST_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

sanitize-tests:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLLR_WERROR=ON -DLLR_SANITIZE=ON \
	    -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -LE no-sanitize

# The library built with LLR_COMPACT must draw every pixel as the default build does: its unit
# tests (the pictures among them) and the differential comparison run on it too.
COMPACT_CASES ?= 5000
compact-tests:
	cmake -S . -B $(COMPACT_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON -DLLR_COMPACT=ON \
	    $(CMAKE_FLAGS) >/dev/null
	cmake --build $(COMPACT_BUILD) -j $(JOBS) --target unit_tests render_calls
	./$(COMPACT_BUILD)/tests/unit_tests --gtest_brief=1
	python3 tests/differential/compare_with_model.py --driver $(COMPACT_BUILD)/tests/differential/render_calls \
	    --cases $(COMPACT_CASES) --seed 2 --jobs $(JOBS)

screenshot: build test-deps
	DISPLAY_EMULATOR=$(BUILD)/display-emulator python3 tests/e2e/take_screenshot.py docs/screenshot.png
	python3 tests/e2e/take_screenshot.py --thermostat $(BUILD)/examples/thermostat docs/thermostat.png
	$(MAKE) --no-print-directory web
	python3 tests/web/browser_test.py --page $(WEB_BUILD) --tools $(BUILD)/tools --scenes examples/scenes \
	    --random 0 --screenshot docs/scene-page.png

format:
	clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run --Werror $(SOURCES) || { echo "format-check: run 'make format'" >&2; exit 1; }
	@echo "format-check: $(words $(SOURCES)) files formatted"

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

IDLE_SECONDS ?= 20
MOTION_SECONDS ?= 20
idle-cpu: test-deps
	cmake -S . -B $(TEST_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target display-emulator event-app
	bench/idle-cpu --seconds $(IDLE_SECONDS) $(TEST_BUILD)

motion-cpu: test-deps
	cmake -S . -B $(TEST_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target motion-app sfml-baseline
	bench/motion-cpu --seconds $(MOTION_SECONDS) $(TEST_BUILD)

reference-scene:
	python3 tools/reference_scene.py tests/data/demo_scene.pbm

CASES ?= 100000
SEED ?= 1
differential:
	cmake -S . -B $(TEST_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target render_calls
	cmake -S . -B $(COMPACT_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON -DLLR_COMPACT=ON \
	    $(CMAKE_FLAGS) >/dev/null
	cmake --build $(COMPACT_BUILD) -j $(JOBS) --target render_calls
	python3 tests/differential/compare_with_model.py --driver $(TEST_BUILD)/tests/differential/render_calls \
	    --cases $(CASES) --seed $(SEED) --jobs $(JOBS)
	python3 tests/differential/compare_with_model.py --driver $(COMPACT_BUILD)/tests/differential/render_calls \
	    --cases $(CASES) --seed $(SEED) --jobs $(JOBS)

# The fuzzers: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DLLR_WERROR=ON -DLLR_FUZZ=ON -DLLR_BUILD_HOST=OFF -DLLR_BUILD_TESTS=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# New inputs go to build-fuzz/corpus/<target>; the checked-in seeds in fuzz/corpus/ stay as they are.
fuzz: fuzz-build
	@for t in $(FUZZERS); do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts && \
	    ./$(FUZZ_BUILD)/fuzz/$${t}_fuzzer $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SECONDS) \
	        -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t \
	        || exit 1; \
	done

# A few seconds of each fuzzer from the seeds alone, in a scratch corpus: part of `make test`.
fuzz-smoke: fuzz-build
	@for t in $(FUZZERS); do \
	    rm -rf $(FUZZ_BUILD)/smoke/$$t && mkdir -p $(FUZZ_BUILD)/smoke/$$t && \
	    ./$(FUZZ_BUILD)/fuzz/$${t}_fuzzer $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SMOKE_SECONDS) \
	        -artifact_prefix=$(FUZZ_BUILD)/smoke/$$t- $(FUZZ_BUILD)/smoke/$$t fuzz/corpus/$$t \
	        2>$(FUZZ_BUILD)/smoke/$$t.log \
	        || { tail -n 40 $(FUZZ_BUILD)/smoke/$$t.log >&2; echo "fuzz-smoke: $$t failed" >&2; exit 1; }; \
	    echo "fuzz-smoke: $$t: $$(grep -o 'stat::number_of_executed_units: *[0-9]*' $(FUZZ_BUILD)/smoke/$$t.log | grep -o '[0-9]*$$') runs, no failure"; \
	done
	@echo "fuzz-smoke: $(words $(FUZZERS)) fuzzers"

# The builds for other machines: tests/cross/ configured with a toolchain file each, checked
# against the host's picture-digests and exported with the host's scene-to-cpp.
CROSS_BUILD ?= build-cross
M4F_FLAGS = -mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16
# $(call cross_test,FOLDER,TOOLCHAIN,CMAKE OPTIONS)
define cross_test
	cmake -S tests/cross -B $(CROSS_BUILD)/$(1) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/$(2).cmake \
	    -DLLR_HOST_BUILD=$(CURDIR)/$(TEST_BUILD) $(3) >/dev/null
	cmake --build $(CROSS_BUILD)/$(1) -j $(JOBS)
	ctest --test-dir $(CROSS_BUILD)/$(1) --output-on-failure -j $(JOBS)
endef

cross-tests: test-deps
	cmake -S . -B $(TEST_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target picture-digests scene-to-cpp
	$(call cross_test,s390x,s390x-linux-gnu,-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
	$(call cross_test,armhf,arm-linux-gnueabihf,-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
	$(call cross_test,cortex-m0plus,arm-none-eabi,-DCMAKE_BUILD_TYPE=MinSizeRel)
	$(call cross_test,cortex-m4f,arm-none-eabi,-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DLLR_ARM_FLAGS=$(M4F_FLAGS)" -DLLR_FIRMWARE_BOARDS=mps2-an386 -DLLR_SEPARATE_FONTS=ON \
	    -DLLR_NO_CONTAINER_FORMS=OFF)

# The library alone for each machine, and the example firmware as a project of its own.
SIZE_BUILD ?= build-size
size: test-deps
	cmake -S . -B $(SIZE_BUILD)/cortex-m0plus -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/arm-none-eabi.cmake \
	    -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	cmake --build $(SIZE_BUILD)/cortex-m0plus -j $(JOBS) --target lowlevel_renderer >/dev/null
	cmake -S . -B $(SIZE_BUILD)/cortex-m0plus-compact -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/arm-none-eabi.cmake \
	    -DCMAKE_BUILD_TYPE=MinSizeRel -DLLR_COMPACT=ON >/dev/null
	cmake --build $(SIZE_BUILD)/cortex-m0plus-compact -j $(JOBS) --target lowlevel_renderer >/dev/null
	cmake -S . -B $(SIZE_BUILD)/x86-64 -DLLR_HOSTED=OFF -DCMAKE_BUILD_TYPE=Release \
	    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
	cmake --build $(SIZE_BUILD)/x86-64 -j $(JOBS) --target lowlevel_renderer >/dev/null
	cmake -S examples/firmware-status -B $(SIZE_BUILD)/firmware-status \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/arm-none-eabi.cmake -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	cmake --build $(SIZE_BUILD)/firmware-status -j $(JOBS) >/dev/null
	cmake -S examples/firmware-status -B $(SIZE_BUILD)/firmware-status-separate-fonts \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/arm-none-eabi.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
	    -DLLR_SEPARATE_FONTS=ON >/dev/null
	cmake --build $(SIZE_BUILD)/firmware-status-separate-fonts -j $(JOBS) >/dev/null
	@scripts/library-size \
	    --build "Cortex-M0+ -Os" arm-none-eabi-size $(SIZE_BUILD)/cortex-m0plus/liblowlevel_renderer.a \
	    --build "Cortex-M0+ -Os compact" arm-none-eabi-size \
	        $(SIZE_BUILD)/cortex-m0plus-compact/liblowlevel_renderer.a \
	    --build "x86-64 -O2" size $(SIZE_BUILD)/x86-64/liblowlevel_renderer.a \
	    --image "examples/firmware-status (Cortex-M0+ -Os)" arm-none-eabi-size \
	        $(SIZE_BUILD)/firmware-status/firmware-status.elf \
	    --image "the same with LLR_SEPARATE_FONTS" arm-none-eabi-size \
	        $(SIZE_BUILD)/firmware-status-separate-fonts/firmware-status.elf

# The page: emscripten's CMake files in build-emscripten/, the files to serve in build-web/.
# Debian's emcc runs its JavaScript tools with node, which finds Debian's node modules (acorn)
# only on NODE_PATH when node is not Debian's own.
WEB_BUILD ?= build-web
WEB_CMAKE_BUILD ?= build-emscripten
EMCC_ENV = NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}
web:
	@command -v emcmake >/dev/null || scripts/install-deps web
	$(EMCC_ENV) emcmake cmake -S web -B $(WEB_CMAKE_BUILD) -DWEB_OUTPUT=$(abspath $(WEB_BUILD)) >/dev/null
	$(EMCC_ENV) cmake --build $(WEB_CMAKE_BUILD) -j $(JOBS)

# Outside CI a machine without emscripten skips the page with a note; CI always runs it.
web-test:
	@if ! command -v emcmake >/dev/null && [ -z "$${CI:-}" ]; then \
	    echo "web-test: skipped: emscripten is not installed (scripts/install-deps web installs it)"; \
	else \
	    $(MAKE) --no-print-directory web && \
	    cmake -S . -B $(TEST_BUILD) -DLLR_WERROR=ON -DLLR_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null && \
	    cmake --build $(TEST_BUILD) -j $(JOBS) --target display-snapshot scene-to-cpp && \
	    python3 tests/web/browser_test.py --page $(WEB_BUILD) --tools $(TEST_BUILD)/tools \
	        --scenes examples/scenes; \
	fi

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(SANITIZE_BUILD) $(COMPACT_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) \
	    $(WEB_BUILD) $(WEB_CMAKE_BUILD) $(CROSS_BUILD) $(SIZE_BUILD)
	rm -rf $(TEST_LOGS)
