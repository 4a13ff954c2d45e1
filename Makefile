# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test bench sanitize monkey clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/thirteen-doors

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The frame benchmarks, then the whole-program figures (bench/bench.sh): about five minutes, two
# and a half of them the playthrough in a real window (PLAYS=0 leaves it out).
bench:
	./scripts/install-deps.sh bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS) --target benchmarks thirteen-doors window_play icon_pngs
	./bench/bench.sh build-bench

# Address and undefined-behaviour sanitizers over every test.
sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTD_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# Random play of the whole game under the sanitizers, invariants checked after every event:
# `make monkey SEEDS=1-20 EVENTS=1000000`. A fault leaves its replay script in build-asan/monkey.
SEEDS ?= 1,2
EVENTS ?= 20000
monkey: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTD_SANITIZE=ON
	cmake --build build-asan -j $(JOBS) --target monkey
	mkdir -p build-asan/monkey
	./build-asan/tools/monkey/monkey --seeds $(SEEDS) --events $(EVENTS) --out build-asan/monkey

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz $(WEB_BUILD)

# Fuzzing with clang and libFuzzer: builds the harnesses of fuzz/ in build-fuzz and runs each
# for FUZZ_SECONDS seconds (`make fuzz FUZZ_SECONDS=600`). Installs clang's runtime if needed.
FUZZ_SECONDS ?= 60

.PHONY: fuzz
fuzz:
	./scripts/install-deps.sh fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTD_FUZZ=ON -DTD_WERROR=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	./fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# The game in a web page: `make web` builds build-web/ with emcc (the libraries it links are
# built from Debian's sources once, into a cache: scripts/build-web-deps.sh); `make web-serve`
# serves it on 127.0.0.1:WEB_PORT. emcc's tools run on Debian's node modules.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs

.PHONY: web web-serve
web:
	deps="$$(./scripts/build-web-deps.sh)" && \
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTD_WEB_DEPS="$$deps" && \
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	@echo "The game: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

# The browser test (tests/web/web_test.py): headless Chromium opens the page from a local server
# and plays tests/web/first_wall.td by touch on a phone-sized screen and with the mouse on a
# desktop one, comparing its pictures with the desktop build's headless ones; then every
# scenario script on the WebAssembly runner under Node.js (tests/web/node_scenarios.py), its
# screenshots against the desktop's. Pictures in build-web-test/.
# `make web-bench`: the page's load time, download size and idle main thread, in one table.
WEB_TEST_TOOLS = --page $(WEB_BUILD) --game $(BUILD)/thirteen-doors \
	--window-play $(BUILD)/tools/window_play/window_play

.PHONY: web-test web-bench
web-test: web build
	./scripts/install-deps.sh browser
	python3 tests/web/web_test.py $(WEB_TEST_TOOLS) --out build-web-test
	python3 tests/web/node_scenarios.py --runner $(WEB_BUILD)/thirteen-doors-node.js \
	    --game $(BUILD)/thirteen-doors --out build-web-test/scenarios

web-bench: web build
	./scripts/install-deps.sh browser
	python3 bench/web_bench.py $(WEB_TEST_TOOLS)
