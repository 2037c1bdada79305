# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands: `make run` and `make test`. Each installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PACKAGE_DIR = $(BUILD)/package
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test test-format test-main test-asan test-fuzz test-package bench install \
        package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARRION_WERROR=ON $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/quarrion $(ARGS)

# Every test: the sources' formatting, the main build's (core, command line, desktop
# program), the core and the command line once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short bounded run of each fuzz target, and the
# Debian package.
test: build
	$(MAKE) --no-print-directory test-format test-main test-asan test-fuzz test-package

test-format:
	scripts/check-format

test-main:
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARRION_SANITIZE=ON \
	    -DQUARRION_GUI=OFF -DQUARRION_BENCH=OFF -DQUARRION_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS) -L 'core|cli'

test-fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARRION_FUZZ=ON \
	    -DQUARRION_GUI=OFF -DQUARRION_TESTS=OFF -DQUARRION_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure --no-tests=error -j $(JOBS) -L fuzz

# The .deb the package test checks: made afresh, unpacked, run, and put through lintian.
test-package: package
	scripts/check-package $(PACKAGE_DIR)/quarrion_*.deb

bench: build
	$(BUILD)/bin/core_bench
	@if [ -x $(BUILD)/bin/gui_bench ]; then QT_QPA_PLATFORM=offscreen $(BUILD)/bin/gui_bench; fi

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package quarrion_<version>_amd64.deb (CPack), made in $(PACKAGE_DIR) and
# copied here.
package: build
	rm -rf $(PACKAGE_DIR)
	cpack --config $(BUILD)/CPackConfig.cmake -B $(PACKAGE_DIR)
	cp $(PACKAGE_DIR)/quarrion_*.deb .

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
