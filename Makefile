# Thin wrapper around CMake: the build directory is build/, the programs build/zynforge and build/zyndump.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SHARED ?= ../shared
CONFORMANCE := $(SHARED)/conformance/check
# Conformance cases left out of `make test`, one per line in this file, each with its reason.
SKIP := $(shell sed -e 's/\#.*//' -e '/^ *$$/d' tests/conformance-skip.txt 2>/dev/null | tr -s ' \n' ',' )
# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer, for the unit tests (whose
# end-to-end cases run its checked zynforge) and the fuzzers of fuzz/. Optimised lightly, line tables only.
SAN_BUILD ?= $(BUILD)-asan
SAN_FLAGS := -O1 -gline-tables-only
# How long `make fuzz` runs each fuzzer, and `make test` after replaying the corpus.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 15

.PHONY: all build configure programs bench-programs sanitize-build sanitize fuzz test unit conformance demo \
  bench clean install package lint

all: build

# The plain build, with warnings as errors: a Release build, so the optimiser's warnings are seen in make test
# before a packager meets them.
configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZYN_WERROR=ON -DZYN_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The plain build serves the conformance check and the demo; the unit tests run in the sanitizer build only.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zynforge zyndump zyn-lsp

# The benchmark programs of make bench, built by make test too, so that they cannot fall behind the code.
bench-programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zyn_stages io_floor zyn_measure

sanitize-build:
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_FLAGS_RELEASE="$(SAN_FLAGS)" -DZYN_SANITIZE=ON -DZYN_FUZZ=ON -DZYN_WERROR=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)

# Unit tests under the sanitizers (through CTest, side by side), the conformance games through the checked
# compiler, then every fuzz corpus replayed and each fuzzer run for a short time.
sanitize: sanitize-build
	@ctest --test-dir $(SAN_BUILD) -j $(JOBS) --output-on-failure
	@echo "conformance under the sanitizers:"
	@$(MAKE) --no-print-directory conformance BUILD=$(SAN_BUILD)
	@fuzz/run $(SAN_BUILD) $(FUZZ_SMOKE_SECONDS)

fuzz: sanitize-build
	@fuzz/run $(SAN_BUILD) $(FUZZ_SECONDS)

test: lint
	@$(MAKE) --no-print-directory programs bench-programs
	@tests/packaging/check-package $(BUILD)
	@$(MAKE) --no-print-directory sanitize conformance

# The include order of the layers (docs/architecture.md), then the formatting of every C++ file, checked
# without changing any.
FORMATTED := src tools tests bench fuzz
lint:
	@scripts/ensure-deps
	@scripts/check-layers
	@find $(FORMATTED) \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | \
	  xargs -0 clang-format --dry-run --Werror
	@echo "format check: every file of $(FORMATTED) as clang-format writes it"

unit:
	@$(BUILD)/zyn_tests --gtest_brief=1

conformance:
	@if [ -x $(CONFORMANCE) ]; then \
	  python3 $(CONFORMANCE) $(if $(SKIP),--skip $(SKIP)) $(BUILD)/zynforge; \
	else \
	  echo "conformance: $(CONFORMANCE) not found, conformance cases not run"; \
	fi

demo:
	@scripts/ensure-deps
	@BUILD=$(BUILD) JOBS=$(JOBS) scripts/demo

# Generated games from 10% to full capacity, each compile timed against its I/O floor, the start-up, the
# instructions of the full-capacity conformance game, then the time of each step; an optimised build of its
# own in $(BENCH_BUILD).
BENCH_BUILD ?= build-bench
BENCH_CASE ?= $(SHARED)/conformance/cases/full-capacity-9301
bench:
	@scripts/ensure-deps bench
	@bench/run $(BENCH_BUILD) $(BENCH_CASE)

# Installs the programs, manual pages, documents, example game and bash completion under PREFIX, below
# DESTDIR when it is set (a staging folder for packagers). Like the other targets it first installs the
# Debian packages the build needs when they are missing.
PREFIX ?= /usr/local
install:
	@scripts/ensure-deps
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target installables
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package of the same files, installed under /usr: $(BUILD)/zynforge_VERSION_ARCH.deb.
package:
	@scripts/ensure-deps
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target installables
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD)
