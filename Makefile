# Thin entry points; CMake does the work.
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DTESSIRO_WARNINGS_AS_ERRORS=ON,)

.PHONY: play test deps build asan tsan bench clean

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
	  scripts/with-storage.sh scripts/with-gameserver.sh scripts/with-rooms.sh ./build/release/tessiro --headless --frames 120 --screenshot build/play.png && echo "screenshot: build/play.png"; \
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

bench: build
	@./build/release/bench/tessiro_bench
	@./build/release/bench/tessiro_rooms_load

clean:
	rm -rf build
