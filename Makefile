# Build, test and run Tessel. Every target installs what it needs first.

BUILD    ?= build
JOBS     ?= $(shell nproc)
PACKAGES := g++ make cmake ninja-build ccache pkg-config \
            qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-svg-dev libzip-dev qtkeychain-qt6-dev \
            mdbtools-dev libssl-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-liberation fonts-dejavu-core xvfb clang libclang-rt-14-dev \
            poppler-utils openbox libxcb1-dev \
            xdg-utils libfile-mimeinfo-perl libglib2.0-bin shared-mime-info desktop-file-utils

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
# A clean clone in another folder still hits the compiler cache: paths are
# hashed relative to the checkout, and debug info does not pin the folder.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Precompiled headers stay cacheable only when ccache may trust their macros
# and file times.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure build test run bench fuzz clean

all: build

# Installs only when a package is missing, so a set-up machine starts at once.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# Optimised, with line tables only: failures and sanitizer reports still name
# file and line, and the build skips most of the debug info's cost (full
# debug info made compiling a batch of tests about 1.7 times slower). For a
# debugger build, configure a separate tree with -DCMAKE_BUILD_TYPE=Debug.
OPT_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(LAUNCHER) $(OPT_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/Tessel ]; then \
	  $(BUILD)/bin/Tessel; \
	else \
	  echo "Everything is built, but the program itself (Tessel) is not part of the build yet."; \
	fi

bench: deps
	cmake -S . -B $(BUILD)-bench $(GENERATOR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# Each fuzz target (the exchange-file readers, the comparison row coder, the
# guidance mark-up, the template renderers, the stored properties, the
# character bundle manifest, the URL tags, the update script's statement
# check), run side by side for
# FUZZ_SECONDS. The build is instrumented (coverage for the fuzzer, address
# and undefined-behaviour checks); only the fuzz programs and the sources
# they use are built. A unit that runs past FUZZ_TIMEOUT seconds (a layout
# that never ends) fails the run.
FUZZ_SECONDS ?= 30
FUZZ_TIMEOUT ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz $(GENERATOR) $(LAUNCHER) -DCMAKE_CXX_COMPILER=clang++ $(OPT_FLAGS) \
	  -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_FUZZ=ON -DTESSEL_PCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@# The targets are fuzzed side by side, each into its own log, which is
	@# shown when it ends; a crash in any fails the run.
	@pids=""; for f in $(BUILD)-fuzz/bin/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); corpus=$(BUILD)-fuzz/corpus/$$name; mkdir -p $$corpus; \
	  [ -d fuzz/corpus/$$name ] && cp -n fuzz/corpus/$$name/* $$corpus/ 2>/dev/null; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -rss_limit_mb=2048 \
	    -artifact_prefix=$(BUILD)-fuzz/$$name- $$corpus > $(BUILD)-fuzz/$$name.log 2>&1 & \
	  pids="$$pids $$!:$$name"; \
	done; \
	failed=0; for p in $$pids; do \
	  name=$${p#*:}; if wait $${p%%:*}; then status=passed; else status=FAILED; failed=1; fi; \
	  echo "== $$name $$status"; \
	  if [ $$status = passed ]; then grep -h "^Done" $(BUILD)-fuzz/$$name.log; else cat $(BUILD)-fuzz/$$name.log; fi; \
	done; \
	exit $$failed

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz
