# Thin front door: setup, build, test, demo. CMake and ctest do the work.
ARCHES := x86_64 i686
BUILD  := build
JOBS   ?= $(shell nproc)

.PHONY: setup build test demo bench clean
MAKEFLAGS += --no-print-directory

setup:
	@tools/setup.sh

build: setup $(addprefix build-,$(ARCHES))

build-%:
	@cmake -S . -B $(BUILD)/$* -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-$*.cmake -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli >/dev/null
	@cmake --build $(BUILD)/$* -j $(JOBS)

# Every test under Wine on x86_64; the host checks (static linking, export names) on both.
test: build
	cd $(BUILD)/x86_64 && ctest --output-on-failure -j 4
	cd $(BUILD)/i686 && ctest --output-on-failure -L '^host$$'

# The bindings extract and pack real archives, then Drosvel.exe extracts into its own destinations.
demo: setup
	@mkdir -p $(BUILD)
	@echo "building (log in $(BUILD)/demo-build.log) ..."
	@$(MAKE) build-x86_64 >$(BUILD)/demo-build.log 2>&1 || { tail -40 $(BUILD)/demo-build.log; exit 1; }
	@tools/demo.sh $(BUILD)/x86_64
	@tools/demo-drosvel.sh $(BUILD)/x86_64

# Speed and memory figures as ratios against drivers that make the same library calls directly
# (tools/bench.sh); not part of `make test`.
bench: setup
	@mkdir -p $(BUILD)
	@echo "building (log in $(BUILD)/bench-build.log) ..."
	@$(MAKE) build-x86_64 >$(BUILD)/bench-build.log 2>&1 || { tail -40 $(BUILD)/bench-build.log; exit 1; }
	@tools/bench.sh $(BUILD)/x86_64

clean:
	rm -rf $(BUILD)
