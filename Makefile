# Orbilo+ build entry points.
#   make test              install what is missing, build, run every test
#   make test SANITIZE=1   the same with AddressSanitizer and UBSan (in build-asan/)
#   make run               build and start the program with a demo data folder
#   make bench             build and run the benchmarks
SANITIZE ?= 0
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS += -DORBILO_SANITIZE=ON
else
BUILD ?= build
endif

.PHONY: deps configure build test bench run clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/orbilo-bench

clean:
	rm -rf build build-asan
