# Thin entry points; CMake does the work.
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DTESSIRO_WARNINGS_AS_ERRORS=ON,)

.PHONY: play test deps build asan tsan bench fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset release $(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  scripts/with-storage.sh scripts/with-gameserver.sh scripts/with-rooms.sh ./build/release/tessiro; \
	else \
	  echo "no display: running the headless demo"; \
	  rm -rf build/play-data; \
	  scripts/with-storage.sh scripts/with-gameserver.sh scripts/with-rooms.sh ./build/release/tessiro --headless --autoplay --frames 600 --data-dir build/play-data --screenshot build/play.png && echo "screenshot: build/play.png"; \
	fi

asan: deps
	@cmake --preset asan $(WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# Only the test programs whose tests cross threads are built with the thread
# sanitizer (the preset names them), which keeps the run short.
tsan: deps
	@cmake --preset tsan $(WERROR) >/dev/null
	@cmake --build --preset tsan -j $(JOBS)

test: build asan tsan
	@ctest --preset release -j $(JOBS)
	@ctest --preset asan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

# Each reader of outside input is fuzzed for FUZZ_SECONDS with clang's
# libFuzzer, starting from the committed corpus (tests/fuzz/corpus); new
# inputs go to build/fuzz/corpus, crashes to build/fuzz/found. The normal
# test run replays the committed corpus, so add a crash found here to it.
FUZZ_SECONDS ?= 30
FUZZ_JSON_READERS := Chart Catalogue Record SaveContainer Prefs RemoteConfig ConversionData
fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	@set -e; for bin in build/fuzz/tests/fuzz_*; do \
	  name=$${bin##*/fuzz_}; \
	  mkdir -p build/fuzz/corpus/$$name build/fuzz/found/$$name; \
	  extra=""; case " $(FUZZ_JSON_READERS) " in *" $$name "*) extra=tests/fuzz/corpus/json;; esac; \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
	  $$bin -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/found/$$name/ build/fuzz/corpus/$$name tests/fuzz/corpus/$$name $$extra; \
	done

bench: build
	@./build/release/bench/tessiro_bench
	@./build/release/bench/tessiro_rooms_load

clean:
	rm -rf build
