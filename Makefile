# Thin wrappers over the CMake presets; every target first installs what is missing.
SHELL := /bin/bash
.DEFAULT_GOAL := help
JOBS ?= $(shell nproc)
# Tests that wait on X servers, Orca and wine run more at once than there are cores.
TEST_JOBS ?= $(shell n=$(JOBS); echo $$(( n < 4 ? 4 : n )))
FUZZ_SECONDS ?= 60

.PHONY: help deps web-test-deps build run serve test test-linux test-asan test-fuzz test-windows test-web bench fuzz windows screenshot package web test-web-core release test-release clean

help:
	@echo "make run     install what is missing, build and start Tesavor"
	@echo "make serve   build the web app and serve it on 127.0.0.1 (PORT=N for a given port)"
	@echo "make test    build and run every test (core, sanitizers, fuzzing, Linux, Windows and web apps)"
	@echo "make bench   benchmarks: decoder against to_chars, start-up and keystrokes against a label and edit"
	@echo "make fuzz    fuzz the core for FUZZ_SECONDS (default 60)"
	@echo "make release  the Windows exe, the Debian package and the web zip of HEAD, with SHA256SUMS, in dist/release/"
	@echo "make build | windows | screenshot | package | clean"

deps:
	@bash scripts/install-deps

# The npm packages that drive Chromium in the web tests, their screenshots and the web bench.
web-test-deps: deps
	@bash scripts/install-web-test-deps

build/linux/build.ninja: | deps
	cmake --preset linux

build: deps build/linux/build.ninja
	cmake --build --preset linux -j $(JOBS)

run: build
	@if [ -z "$${DISPLAY}$${WAYLAND_DISPLAY}" ]; then \
	  echo "make run: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open."; \
	  echo "Run 'make screenshot' instead: it starts Tesavor under Xvfb and saves pictures of its windows in build/screenshots/."; \
	else \
	  exec build/linux/tesavor; \
	fi

# Pictures of the main window, the About window and the message boxes, under a private Xvfb,
# in Czech; the 2x folder holds the same at 200 % scaling.
SCREENSHOT_ENV = LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8 QT_QPA_PLATFORM=xcb
SCREENSHOT_XVFB = xvfb-run -a -s "-screen 0 1024x768x24"
screenshot: build windows web web-test-deps
	rm -rf build/screenshots
	$(SCREENSHOT_ENV) $(SCREENSHOT_XVFB) build/linux/tools/screenshot/tesavor_screenshot build/screenshots
	$(SCREENSHOT_ENV) QT_SCALE_FACTOR=2 $(SCREENSHOT_XVFB) build/linux/tools/screenshot/tesavor_screenshot build/screenshots/2x
	bash tests/win32/screenshots build/screenshots
	node tests/web/screenshots.mjs build/screenshots/web --dist dist/web

test-linux: build
	ctest --preset linux -j $(TEST_JOBS)

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(TEST_JOBS)

test-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	bash tests/fuzz/run build/fuzz/tests/fuzz/tesavor_fuzz $(FUZZ_SECONDS)

fuzz: FUZZ_SECONDS = 600
fuzz: test-fuzz

# The Windows app: one static 32-bit executable, cross-built, in dist/.
windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)
	mkdir -p dist
	cp build/windows/tesavor.exe dist/tesavor.exe

# The web app: the page, its script and module, artwork, manifest and service worker in dist/web/.
web: deps
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)
	rm -rf dist/web
	mkdir -p dist
	cp -r build/web/site dist/web

# The web app served on 127.0.0.1, at a free port or PORT, until Ctrl+C; it prints the address.
PORT ?= 0
serve: web
	node scripts/serve.mjs --dist dist/web --port $(PORT)

# The core's unit tests as the web build compiles them, under Node.js in two locales.
test-web-core: deps
	cmake --preset web-core >/dev/null
	cmake --build --preset web-core -j $(JOBS)
	bash tests/core/run-node build/web-core/tests/core/tesavor_core_tests.js

test-windows: windows
	bash tests/win32/check-exe dist/tesavor.exe
	bash tests/win32/run

# The web app in the system's Chromium, Firefox ESR and WebKitGTK side by side: the user-step
# table in en-US and cs-CZ, offline start, strict CSP; in Chromium also
# accessibility audit and phone size; then heard through Orca in Chromium, as the build made it.
WEB_CACHE = build/web/CMakeCache.txt
test-web: web web-test-deps
	bash tests/web/run --dist dist/web
	tests/orca/with-orca tests/orca/web_speech_steps.py dist/web \
	  "$$(sed -n 's/^TESAVOR_MAKER_SITE_URL:[A-Z]*=//p' $(WEB_CACHE))" \
	  "$$(sed -n 's/^TESAVOR_DISPLAY_VERSION:INTERNAL=//p' $(WEB_CACHE))"

# The three deliverables of the commit checked out, built from an export of it (so a tree
# with uncommitted changes is refused), with SHA256SUMS, in dist/release/.
release: deps
	JOBS=$(JOBS) bash scripts/release
	bash tests/release/check-contents dist/release HEAD

# The release made twice, in two folders and at two times, must give the same bytes
# (about 2 minutes on 2 cores).
test-release: deps
	JOBS=$(JOBS) bash tests/release/reproducible

# Every stage one after another, and the release check beside them at the lowest priority
# (tests/with-release-beside), told at the end.
TEST_STAGES = test-linux test-asan test-fuzz test-windows test-web-core test-web
test: deps
	@JOBS=$(JOBS) bash tests/with-release-beside $(MAKE) --no-print-directory $(TEST_STAGES)
	@echo "make test: all passed"

bench: build windows web web-test-deps
	bash bench/run build/linux
	@echo
	@echo "== web"
	node bench/web/bench.mjs --dist dist/web

# The Debian package, with its dependencies found by dpkg-shlibdeps, into dist/.
package: build
	cd build/linux && cpack --config CPackConfig.cmake

clean:
	rm -rf build dist
