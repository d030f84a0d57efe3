# make        build into build/
# make run    install what running needs, build the program alone, start the saver
# make test   install everything, build everything, run the whole suite (Linux, then Windows under Wine)
# make windows cross-build for 64-bit Windows into build-windows/ (mingw-w64)
# make web    the saver as one web page, build-web/zomka1.html (emscripten)
# make bench  benchmarks (Release build in build-bench/)
# make fuzz   the settings-file fuzzer (clang, build-fuzz/)
# make install PREFIX=/usr/local   build, then install under PREFIX (DESTDIR is honoured)
# make package the Debian package, built hardened in build-package/, copied to build/zomka1_*.deb

BUILD ?= build
WINDOWS_BUILD ?= build-windows
WEB_BUILD ?= build-web
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all build windows web deps run-deps run test bench fuzz install package clean

all: build

deps:
	@tools/install-deps.sh

run-deps:
	@tools/install-deps.sh run

# A tree that make run configures first leaves the tests out: their packages
# are not installed. The targets that need the tests ask for them.
WITH_TESTS = -DZOMKA_TESTS=ON
RUN_CONFIG = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DZOMKA_TESTS=OFF)

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# A tree of its own: the cross compiler is chosen when a tree is configured.
# The art converter runs on this machine, so it comes from the host build; so
# do the renderer the Windows frames are compared with and the pointer probe.
windows: deps
	cmake -S . -B $(BUILD) $(WITH_TESTS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target xpm2bmp zomka-render cursor_probe
	cmake -S . -B $(WINDOWS_BUILD) --toolchain cmake/mingw-w64-x86_64.cmake \
	  -DZOMKA_HOST_XPM2BMP=$(abspath $(BUILD))/xpm2bmp
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The same for the page, with emscripten's CMake toolchain. Its tests run in
# the Linux tree, which finds the page here.
web: deps
	cmake -S . -B $(BUILD) $(WITH_TESTS) -DZOMKA_WEB_PAGE=$(abspath $(WEB_BUILD))/zomka1.html $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target xpm2bmp
	emcmake cmake -S . -B $(WEB_BUILD) -DZOMKA_HOST_XPM2BMP=$(abspath $(BUILD))/xpm2bmp
	cmake --build $(WEB_BUILD) -j$(JOBS)

run: run-deps
	cmake -S . -B $(BUILD) $(RUN_CONFIG) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target zomka1
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the saver cannot be shown."; \
	  exit 1; fi
	./$(BUILD)/zomka1

test: deps windows web
	cmake -S . -B $(BUILD) $(WITH_TESTS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j$(JOBS)

bench: deps web
	@tools/install-deps.sh xscreensaver-data-extra
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZOMKA_BENCH=ON -DZOMKA_TESTS=OFF
	cmake --build build-bench -j$(JOBS)
	./build-bench/zomka_bench
	bench/whole-program.sh build-bench/zomka1
	bench/web-page.py $(WEB_BUILD)/zomka1.html build-bench/zomka1

fuzz: deps
	@tools/install-deps.sh clang libclang-rt-14-dev
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DZOMKA_FUZZ=ON -DZOMKA_TESTS=OFF
	cmake --build build-fuzz -j$(JOBS) --target settings_fuzz
	mkdir -p build-fuzz/corpus
	./build-fuzz/settings_fuzz -max_total_time=$${FUZZ_SECONDS:-60} build-fuzz/corpus

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: deps
	@mkdir -p $(BUILD)
	cp "$$(tools/build-deb.sh build-package)" $(BUILD)/

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(WEB_BUILD) build-bench build-fuzz build-package
