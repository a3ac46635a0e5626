# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
SAMPLE_DATA := $(RELEASE_DIR)/sample-data
RUN_ARGS ?=

.PHONY: run test deps build-release build-test clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DOZ_BUILD_TESTS=OFF -DOZ_BUILD_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DOZ_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(TEST_DIR) -j $(JOBS)

run: build-release
	$(RELEASE_DIR)/tools/make-sample-data $(SAMPLE_DATA)
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
		$(RELEASE_DIR)/orvanta-zephrin-2 --data $(SAMPLE_DATA) $(RUN_ARGS); \
	else \
		echo "No display: running headless for 600 frames."; \
		SDL_AUDIODRIVER=dummy $(RELEASE_DIR)/orvanta-zephrin-2 --headless --frames 600 --verbose \
			--data $(SAMPLE_DATA) $(RUN_ARGS); \
	fi

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
