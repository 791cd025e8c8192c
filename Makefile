# Thin wrapper around CMake: the build directory is build/, the programs build/zynforge and build/zyndump.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SHARED ?= ../shared
CONFORMANCE := $(SHARED)/conformance/check
# Conformance cases left out of `make test`, one per line in this file, each with its reason.
SKIP := $(shell sed -e 's/\#.*//' -e '/^ *$$/d' tests/conformance-skip.txt 2>/dev/null | tr -s ' \n' ',' )

.PHONY: all build configure test unit conformance demo bench clean

all: build

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test:
	@scripts/ensure-deps
	@$(MAKE) --no-print-directory build
	@$(MAKE) --no-print-directory unit conformance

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

bench:
	@echo "make bench: not yet available"

clean:
	rm -rf $(BUILD)
