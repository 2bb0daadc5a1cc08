# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
# make run   installs what is missing, builds and starts the game
# make test  installs what is missing, builds and runs every test headless
# make bench runs the benchmarks; make assets remakes the game's own assets
# make core-test builds and tests the Qt-free part alone, as on a machine
#            without Qt, SDL or giflib (build-core/)
# make sanitize builds the Qt-free part with clang under AddressSanitizer and
#            UndefinedBehaviorSanitizer and runs its tests, the golden traces,
#            a 200,000-tick soak and short fuzz runs (build-sanitize/); make
#            test runs it too
# make sanitize-desktop builds the desktop's tests the same way
#            (build-sanitize-desktop/) and runs them; make test runs it too
# make tidy  runs clang-tidy (.clang-tidy) on the product code, any finding
#            fatal; make test runs it too
# make fuzz  runs each fuzz target for FUZZ_SECONDS (600) from its corpus
# make install builds and installs (PREFIX, DESTDIR); make package builds the .deb

BUILD ?= build
JOBS ?= $(shell nproc)
# Warnings are errors here, so the build stays warning-free; WERROR=OFF to relax.
WERROR ?= ON

.PHONY: all deps configure build run test core-test sanitize-build sanitize sanitize-desktop-build \
	sanitize-desktop tidy fuzz bench assets install package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game and its assets only; the tests, benchmarks and tools wait for make test.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kelda
	./$(BUILD)/kelda

test: build sanitize-build sanitize-desktop-build package
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory sanitize-desktop
	@$(MAKE) --no-print-directory tidy

# The desktop's packages are hidden from CMake, so that nothing outside the
# desktop part can come to need them.
CORE_BUILD ?= build-core
core-test:
	@cmake -S . -B $(CORE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDA_WERROR=$(WERROR) \
		-DKELDA_DESKTOP=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
		-DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON >/dev/null
	@cmake --build $(CORE_BUILD) -j $(JOBS)
	cd $(CORE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Any sanitizer report fails its test.
SAN_BUILD ?= build-sanitize
SAN_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
FUZZ_SECONDS ?= 600
sanitize-build: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" \
		-DCMAKE_CXX_COMPILER=clang++ \
		-DKELDA_WERROR=$(WERROR) -DKELDA_DESKTOP=OFF -DKELDA_SANITIZE=ON -DKELDA_FUZZ=ON \
		-DKELDA_FUZZ_SECONDS=$(FUZZ_SECONDS) -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
		-DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)

sanitize: sanitize-build
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS)

# The desktop's tests (labelled desktop) and what they start, the game
# included. The leaks that system libraries keep to the end are suppressed by
# library, in one file; none of ours is.
SAN_DESKTOP_BUILD ?= build-sanitize-desktop
SAN_DESKTOP_TARGETS = kelda_desktop_tests kelda_desktop_screen_tests kelda_x11_tests kelda_net_tests
LSAN_SUPPRESSIONS = $(CURDIR)/tests/sanitize/system-leaks.supp
sanitize-desktop-build: deps
	@cmake -S . -B $(SAN_DESKTOP_BUILD) -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" \
		-DCMAKE_CXX_COMPILER=clang++ -DKELDA_WERROR=$(WERROR) -DKELDA_SANITIZE=ON \
		-DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	@cmake --build $(SAN_DESKTOP_BUILD) -j $(JOBS) --target $(SAN_DESKTOP_TARGETS)

sanitize-desktop: sanitize-desktop-build
	cd $(SAN_DESKTOP_BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy $(SAN_ENV) \
		LSAN_OPTIONS=suppressions="$(LSAN_SUPPRESSIONS)" ctest -L desktop --output-on-failure -j $(JOBS)

# The programs' and libraries' own files, not the tests or the asset
# generators, read through the desktop sanitizer build's compile database
# (clang's own flags); their headers by .clang-tidy's filter.
TIDY_SOURCES = $(CURDIR)/(core|planes|enemies|storage|audio|dialogs|form|platform|tools/replay|tools/timer-floor|tools/net-figures)/
tidy: sanitize-desktop-build
	run-clang-tidy -p $(SAN_DESKTOP_BUILD) -quiet -j $(JOBS) '$(TIDY_SOURCES)' >$(SAN_DESKTOP_BUILD)/tidy.log 2>&1 \
		|| { grep -v -e '^clang-tidy' -e 'warnings generated' $(SAN_DESKTOP_BUILD)/tidy.log; exit 1; }

fuzz: sanitize-build
	$(SAN_ENV) cmake --build $(SAN_BUILD) --target fuzz_long

# Five runs of each benchmark (fewer for the slow sound ones), reported as
# mean, median and spread.
bench: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/kelda_bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true

assets: configure
	@cmake --build $(BUILD) -j $(JOBS) --target assets

# Builds what it installs, and installs: the packages it needs are the
# packager's matter.
INSTALLED_TARGETS = kelda kelda-replay kelda_docs
install:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(PREFIX),-DCMAKE_INSTALL_PREFIX=$(PREFIX)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(INSTALLED_TARGETS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

# The Debian package, in Debian's games layout and with Debian's build flags
# (all of its hardening; no debugging information, which stripping would
# throw away). Only the two programs are built for it, not the tests or the
# tools.
PACKAGE_BUILD = $(BUILD)/deb
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DKELDA_WERROR=$(WERROR) \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DKELDA_DATADIR=share/games/kelda \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target $(INSTALLED_TARGETS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB >/dev/null
	@ls $(PACKAGE_BUILD)/kelda_*.deb

clean:
	rm -rf $(BUILD) $(CORE_BUILD) $(SAN_BUILD) $(SAN_DESKTOP_BUILD)
