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

# A demo data folder in the build tree with the pictures, the help and the
# sample elements; program time starts near the elements' epochs.
DEMO_DATA ?= $(BUILD)/demo-data
DEMO_TIME ?= 2026-11-10T18:00:00Z
run: build
	mkdir -p $(DEMO_DATA)
	cp assets/*.bmp assets/OrbiloRezi.htm $(DEMO_DATA)/
	$(BUILD)/bin/orbilo --data-dir $(DEMO_DATA) --import assets/sample.tle --time $(DEMO_TIME) $(RUN_ARGS)

bench: build
	$(BUILD)/bin/orbilo-bench

clean:
	rm -rf build build-asan

# Runs every fuzz target for SECONDS seconds with libFuzzer (clang-14), new
# inputs going to build-fuzz/corpus/<name>; the seeds stay in fuzz/corpus/.
SECONDS ?= 60
.PHONY: fuzz
fuzz:
	@bash scripts/install-deps.sh fuzz
	CXX=clang++-14 cmake -S . -B build-fuzz -DORBILO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target $$(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$$//' | tr '\n' ' ')
	@for src in fuzz/*_fuzz.cpp; do \
	  name=$$(basename $$src .cpp); corpus=$${name%_fuzz}; \
	  mkdir -p build-fuzz/corpus/$$corpus; \
	  echo "== $$name for $(SECONDS) s"; \
	  build-fuzz/bin/$$name -max_total_time=$(SECONDS) -print_final_stats=1 \
	    build-fuzz/corpus/$$corpus fuzz/corpus/$$corpus || exit 1; \
	done
