# make run   installs what is missing, builds and starts the game
# make test  installs what is missing, builds and runs every test headless
# make bench runs the benchmarks; make assets remakes the game's own assets
# make core-test builds and tests the Qt-free part alone, as on a machine
#            without Qt, SDL or giflib (build-core/)

BUILD ?= build
JOBS ?= $(shell nproc)
# Warnings are errors here, so the build stays warning-free; WERROR=OFF to relax.
WERROR ?= ON

.PHONY: all deps configure build run test core-test bench assets install clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kelda

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# The desktop's packages are hidden from CMake, so that nothing outside the
# desktop part can come to need them.
CORE_BUILD ?= build-core
core-test:
	@cmake -S . -B $(CORE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDA_WERROR=$(WERROR) \
		-DKELDA_DESKTOP=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
		-DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON >/dev/null
	@cmake --build $(CORE_BUILD) -j $(JOBS)
	cd $(CORE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Five runs of each benchmark (fewer for the slow sound ones), reported as
# mean, median and spread.
bench: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/kelda_bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true

assets: configure
	@cmake --build $(BUILD) -j $(JOBS) --target assets

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(CORE_BUILD)
