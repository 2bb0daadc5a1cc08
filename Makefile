# make run   installs what is missing, builds and starts the game
# make test  installs what is missing, builds and runs every test headless
# make bench runs the benchmarks; make assets remakes the game's own assets

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench assets install clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kelda

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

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
	rm -rf $(BUILD)
