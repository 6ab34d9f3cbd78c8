# Orbilo+ build entry points.
#   make test              install what is missing, build, run every test
#   make test SANITIZE=1   the same with AddressSanitizer and UBSan (in build-asan/)
#   make run               build and start the program with a demo data folder
#   make bench             build and run the benchmarks
#   make pictures          draw the README's pictures into docs/
#   make tour              the pictures of docs/tour/, one per step of the acceptance test
SANITIZE ?= 0
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS += -DORBILO_SANITIZE=ON
else
BUILD ?= build
endif

.PHONY: deps configure build test bench run clean pictures tour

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
	cp assets/*.bmp assets/land.bin assets/OrbiloRezi.htm $(DEMO_DATA)/
	$(BUILD)/bin/orbilo --data-dir $(DEMO_DATA) --import assets/sample.tle --time $(DEMO_TIME) $(RUN_ARGS)

bench: build
	$(BUILD)/bin/orbilo-bench

# The acceptance test walks one user's evening through the program; asked
# to, it saves a picture of each step (at twice the handheld's size).
TOUR_DIR ?= docs/tour
tour: build
	rm -f $(TOUR_DIR)/*.png
	QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 ORBILO_BIN_DIR=$(CURDIR)/$(BUILD)/bin \
	  ORBILO_TOUR_DIR=$(CURDIR)/$(TOUR_DIR) $(BUILD)/bin/acceptance_tests

clean:
	rm -rf build build-asan

# The README's pictures: the sample satellites over Greenwich during the
# ISS pass of 2026-11-10 21:30-21:41 UTC, drawn by `orbilo render`; the radio
# view's, engaged with hamlib's dummy devices, by its test.
PICTURE_PLACE = assets/sample.tle --lat 51.4778 --lon -0.0014 --alt 47 --at 2026-11-10T21:34:00Z
PICTURE_ARGS = $(PICTURE_PLACE) --scale 2
pictures: build
	$(BUILD)/bin/orbilo render map $(PICTURE_ARGS) --zoom 0 -o docs/map.png
	$(BUILD)/bin/orbilo render map $(PICTURE_ARGS) --zoom 1 -o docs/map-zoom.png
	$(BUILD)/bin/orbilo render sky $(PICTURE_ARGS) -o docs/sky.png
	$(BUILD)/bin/orbilo render pass $(PICTURE_ARGS) -o docs/pass-plot.png
	QT_QPA_PLATFORM=offscreen ORBILO_PICTURE_DIR=$(CURDIR)/docs $(BUILD)/bin/ui_tests --gtest_filter='RadioViewTest.Engaged*'
	$(MAKE) desktop-pictures

# The desktop window's pictures: the window at two sizes during the same
# pass (the ISS current), its passes and timeline at 18:00 UTC with every
# pass listed, and the whole database of a catalogue-shaped demonstration
# file over the map. Each picture gets a fresh demonstration data folder.
PICTURE_DATA = $(BUILD)/picture-data
DESKTOP_RUN = $(BUILD)/bin/orbilo --data-dir $(PICTURE_DATA) --import assets/sample.tle --rate 0 --desktop
define fresh_picture_data
	rm -rf $(PICTURE_DATA) && mkdir -p $(PICTURE_DATA)
	python3 tools/make_demo_prefs.py $(1) --all-passes > $(PICTURE_DATA)/obPrefs.dat
	printf '[satellites]\ncurrent=25544\n' > $(PICTURE_DATA)/obDesktop.ini
endef
.PHONY: desktop-pictures
desktop-pictures: build
	$(call fresh_picture_data,2026-11-10T18:00:00)
	$(DESKTOP_RUN) --time 2026-11-10T21:34:00Z --size 1280x800 --screenshot docs/desktop-1280x800.png
	$(call fresh_picture_data,2026-11-10T18:00:00)
	$(DESKTOP_RUN) --time 2026-11-10T21:34:00Z --size 1920x1080 --screenshot docs/desktop-1920x1080.png
	$(call fresh_picture_data,2026-11-10T18:00:00)
	$(DESKTOP_RUN) --time 2026-11-10T18:00:00Z --size 1600x1000 --screenshot docs/desktop-passes.png
	python3 tools/make_demo_catalogue.py 26314.50000000 | cat assets/sample.tle - > $(BUILD)/demo-catalogue.tle
	$(BUILD)/bin/orbilo render map $(BUILD)/demo-catalogue.tle --lat 51.4778 --lon -0.0014 --alt 47 \
	  --at 2026-11-10T21:34:00Z --size 1920x960 --select 25544,48274,20580,33591,38011,60133 --whole-database \
	  -o docs/desktop-whole-database.png
	$(BUILD)/bin/orbilo render map $(PICTURE_PLACE) --size 1280x640 -o docs/desktop-map.png
	$(BUILD)/bin/orbilo render sky $(PICTURE_PLACE) --size 640x640 -o docs/desktop-sky.png

# Runs every fuzz target for SECONDS seconds with libFuzzer (clang-14), all
# at once, one process each. New inputs go to build-fuzz/corpus/<name>, an
# input that crashes or runs longer than 20 s to build-fuzz/artifacts/<name>/
# and the output to build-fuzz/logs/<name>.log; the seeds stay in
# fuzz/corpus/. FUZZ_TARGETS picks some of them (e.g. FUZZ_TARGETS="bmp prefs").
SECONDS ?= 60
FUZZ_TARGETS ?= $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))
.PHONY: fuzz
fuzz:
	@bash scripts/install-deps.sh fuzz
	CXX=clang++-14 cmake -S . -B build-fuzz -DORBILO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@mkdir -p build-fuzz/logs; pids=""; \
	for name in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$name build-fuzz/artifacts/$$name; \
	  echo "== $${name}_fuzz for $(SECONDS) s, log in build-fuzz/logs/$$name.log"; \
	  build-fuzz/bin/$${name}_fuzz -max_total_time=$(SECONDS) -timeout=20 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/artifacts/$$name/ \
	    build-fuzz/corpus/$$name fuzz/corpus/$$name > build-fuzz/logs/$$name.log 2>&1 & \
	  pids="$$pids $$!"; \
	done; \
	failed=0; for pid in $$pids; do wait $$pid || failed=1; done; \
	for name in $(FUZZ_TARGETS); do \
	  echo "$$name: $$(grep -h 'stat::number_of_executed_units' build-fuzz/logs/$$name.log | tail -1)"; \
	done; \
	if [ $$failed -ne 0 ]; then echo "a fuzz target failed: see build-fuzz/logs and build-fuzz/artifacts"; exit 1; fi
