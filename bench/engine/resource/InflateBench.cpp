// Loading stored data through the storage engine (read, decipher and inflate
// on their three threads) against plain zlib inflate of the same bytes on one
// core. Both run in the same iteration, one after the other, so a busy machine
// slows both alike; the "ratio" counter is zlib's time over the engine's (1.0:
// the engine loads at the speed of inflation), the median over iterations. Run
// with --benchmark_repetitions=5 and read the medians.

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorLoadTask.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tools/DataPackWriter.h"
#include "tools/FileTableWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kKey[] = "bench-key";

struct Rng {
    uint64_t mState;
    uint32_t next() {
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return static_cast<uint32_t>(mState >> 11);
    }
    uint32_t below(uint32_t n) { return next() % n; }
};

// RGBA sprites: a transparent sheet with shaded, lightly noisy blobs and dark rims.
void appendTexture(std::string& out, size_t size, Rng& rng) {
    constexpr size_t kWidth = 256;
    const size_t height = std::max<size_t>(1, size / (kWidth * 4));
    struct Blob {
        float x, y, rx, ry;
        uint8_t colour[3];
    };
    std::vector<Blob> blobs(6 + rng.below(6));
    for (Blob& b : blobs) {
        b = {float(rng.below(kWidth)),
             float(rng.below(uint32_t(height))),
             10.0f + float(rng.below(60)),
             10.0f + float(rng.below(60)),
             {uint8_t(rng.below(256)), uint8_t(rng.below(256)), uint8_t(rng.below(256))}};
    }
    const size_t start = out.size();
    out.resize(start + size, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(out.data() + start);
    for (size_t i = 0; i < size / 4; ++i) {
        const float x = float(i % kWidth), y = float((i / kWidth) % height);
        uint8_t pixel[4] = {0, 0, 0, 0};
        for (const Blob& b : blobs) {
            const float dx = (x - b.x) / b.rx, dy = (y - b.y) / b.ry, d = dx * dx + dy * dy;
            if (d >= 1.0f) continue;
            for (int k = 0; k < 3; ++k) {
                const int v = d > 0.85f ? b.colour[k] / 4
                                        : int(float(b.colour[k]) * (1.0f - 0.5f * d)) + int(rng.below(5)) - 2;
                pixel[k] = uint8_t(std::clamp(v, 0, 255));
            }
            pixel[3] = 255;
        }
        std::memcpy(bytes + 4 * i, pixel, 4);
    }
}

// Fixed 32-byte records: ids, kinds, small numbers, a float from a short list, flags.
void appendTable(std::string& out, size_t size, Rng& rng) {
    static constexpr float kValues[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 10.0f, 0.25f, 100.0f};
    uint32_t id = rng.below(1000);
    while (size > 0) {
        uint8_t record[32] = {};
        const uint32_t fields[] = {id++, rng.below(12), 10 * rng.below(50), rng.below(300)};
        const float value = kValues[rng.below(8)];
        const uint32_t flags = rng.below(4) ? 0 : 1u << rng.below(8);
        std::memcpy(record, fields, sizeof fields);
        std::memcpy(record + 16, &value, 4);
        std::memcpy(record + 20, &flags, 4);
        const size_t n = std::min<size_t>(size, sizeof record);
        out.append(reinterpret_cast<const char*>(record), n);
        size -= n;
    }
}

// Message text: numbered lines of words from a game's vocabulary.
void appendText(std::string& out, size_t size, Rng& rng) {
    static const char* const kWords[] = {
        "the",    "stage",    "boss",  "jump",     "attack", "press",   "button", "to",      "continue",
        "you",    "found",    "a",     "crystal",  "key",    "door",    "opens",  "enemy",   "wave",
        "score",  "bonus",    "time",  "left",     "power",  "up",      "shield", "speed",   "health",
        "level",  "clear",    "game",  "over",     "try",    "again",   "select", "menu",    "option",
        "sound",  "volume",   "music", "language", "save",   "load",    "data",   "warning", "danger",
        "ahead",  "hidden",   "path",  "secret",   "area",   "collect", "all",    "coins",   "gems",
        "defeat", "guardian", "of",    "forest",   "cave",   "tower",   "castle", "sky",     "ruins",
        "temple", "and",      "with",  "from",     "into",   "your",    "new",    "ability", "dash"};
    const size_t end = out.size() + size;
    int line = 0;
    while (out.size() < end) {
        if (rng.below(9) == 0) {
            char label[32];
            std::snprintf(label, sizeof label, "\nMSG_%04d=", line++);
            out += label;
        }
        out += kWords[rng.below(std::size(kWords))];
        out += rng.below(10) == 0 ? ". " : " ";
    }
    out.resize(end);
}

// Game data: runs of up to 64 KiB of textures, tables and text in turn (a
// small file is one kind), the same for the same seed.
std::string gameLikeData(size_t size, uint32_t seed) {
    Rng rng{seed * 0x9E3779B97F4A7C15ull + 1};
    std::string out;
    out.reserve(size);
    for (uint32_t kind = seed; out.size() < size; ++kind) {
        const size_t n = std::min<size_t>(64 << 10, size - out.size());
        switch (kind % 5) {
        case 0:
        case 1:
            appendTexture(out, n, rng);
            break;
        case 2:
        case 3:
            appendTable(out, n, rng);
            break;
        default:
            appendText(out, n, rng);
            break;
        }
    }
    return out;
}

// The zlib stream inside a stored region: deciphered, after the length word.
std::string plainStream(const std::string& stored, const std::string& key) {
    std::string bytes = stored;
    decipherData(key, bytes.data(), bytes.size());
    return bytes.substr(4);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void inflateOnce(benchmark::State& state, const std::string& stream, std::vector<unsigned char>& out) {
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK ||
        size != out.size())
        state.SkipWithError("zlib inflate failed");
}

// Times of zlib and of the engine on the same bytes, one pair per iteration.
// The two run back to back, in turns first, so a change in the machine's load
// falls on both alike.
class QorPairTimes {
public:
    template <class Zlib, class Engine> double run(Zlib zlib, Engine engine) {
        double times[2];
        for (int k = 0; k < 2; ++k) {
            const bool zlibNow = (k == 0) == (mPairs.size() % 2 == 0);
            const auto start = std::chrono::steady_clock::now();
            zlibNow ? zlib() : engine();
            times[zlibNow ? 0 : 1] = secondsSince(start);
        }
        mPairs.push_back({times[0], times[1]});
        return times[1];
    }

    // "ratio" is the median over the iterations of zlib's time over the
    // engine's: a stall from another process on a busy machine moves it
    // little. "ratio_of_totals" is the same over the summed times.
    void report(benchmark::State& state, uint64_t bytesPerIteration) const {
        double zlibTotal = 0, engineTotal = 0;
        std::vector<double> ratios;
        for (const auto& [zlib, engine] : mPairs) {
            zlibTotal += zlib;
            engineTotal += engine;
            ratios.push_back(zlib / engine);
        }
        if (ratios.empty()) return;
        std::sort(ratios.begin(), ratios.end());
        const double bytes = double(bytesPerIteration) * double(mPairs.size());
        state.SetBytesProcessed(static_cast<int64_t>(bytesPerIteration * state.iterations()));
        state.counters["zlib_MBps"] = bytes / zlibTotal / 1e6;
        state.counters["engine_MBps"] = bytes / engineTotal / 1e6;
        state.counters["ratio"] = ratios[ratios.size() / 2];
        state.counters["ratio_of_totals"] = zlibTotal / engineTotal;
    }

private:
    std::vector<std::pair<double, double>> mPairs;
};

// One file stored enciphered and deflated, read back whole through the
// storage engine, file opening and reading included.
void BM_StorageReadVsZlib(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const std::string data = gameLikeData(size, 1);
    const std::string stored = *tools::encodeStoredRegion(data, tools::StoredForm::EncipheredDeflated, kKey);
    const std::string stream = plainStream(stored, kKey);
    const std::string path = (fs::temp_directory_path() / "oz_storage_bench.bin").string();
    std::ofstream(path, std::ios::binary) << stored;
    std::vector<unsigned char> out(size);
    QorSStorageEng::create();
    QorPairTimes times;
    for (auto _ : state) {
        QorSStorageEng::QorReader::SPtr reader;
        state.SetIterationTime(times.run([&] { inflateOnce(state, stream, out); },
                                         [&] {
                                             reader = QorSStorageEng::requestRead(
                                                 LOCATION_ABSOLUTE, path.c_str(), 3, kKey, 0, 0);
                                             reader->wait();
                                         }));
        if (reader->isFailed() || reader->getBuffer()->getSize() != size)
            state.SkipWithError("storage read failed");
    }
    QorSStorageEng::destroy();
    fs::remove(path);
    state.counters["stored_bytes"] = double(stored.size());
    times.report(state, size);
}

// A folder of small files in one pack, loaded through the file engine as one
// container (table lookups, reads, completions and raw-data resources).
void BM_FolderThroughFileEngineVsZlib(benchmark::State& state) {
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    const uint32_t size = static_cast<uint32_t>(state.range(1));
    const std::string package = "bench";
    const fs::path top = fs::temp_directory_path() / "oz_file_engine_bench";
    fs::remove_all(top);
    fs::create_directories(top / "Data");

    tools::DataPackWriter pack;
    FileTableWriter table;
    table.add({calcNameHash("Bench"), 0, "pack.bin", calcNameHash(""), 0, 0, 0, 0, false, 0});
    std::vector<std::string> streams;
    std::vector<uint32_t> ids;
    uint64_t storedBytes = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string name = "Bench/file" + std::to_string(i) + ".bin";
        const uint32_t id = calcNameHash(name.c_str());
        const std::string key = QorLoadTask::makeKeyText(id, package);
        const std::string data = gameLikeData(size, i);
        const auto region = pack.add(data, tools::StoredForm::EncipheredDeflated, key);
        table.add({id, 0, "pack.bin", calcNameHash("bin"), region->offset, region->size, 1, 1, true, 0});
        ids.push_back(id);
        storedBytes += region->size;
        streams.push_back(plainStream(pack.bytes().substr(region->offset, region->size), key));
    }
    std::vector<uint8_t> image;
    tFileTableWin bound;
    if (!pack.writeFile((top / "Data" / "pack.bin").string()) || !table.write(image) ||
        !bound.bindImage(image)) {
        state.SkipWithError("cannot write the data tree");
        return;
    }

    getEngineSettings().reset();
    getCommandLine().dataFolder = (top / "Data").string();
    setupFolders();
    QorSResPool::create();
    QorSStorageEng::create();
    QorSFileEng* engine = QorSFileEng::create();
    engine->setFileTable(&bound);
    engine->setPackageName(package.c_str());

    std::vector<unsigned char> out(size);
    QorPairTimes times;
    QorSResPool* pool = QorSResPool::getInstance();
    auto anyPooled = [&] {
        QorSharedInstanceLock lock;
        return std::any_of(ids.begin(), ids.end(), [&](uint32_t id) { return pool->find(id) != nullptr; });
    };
    for (auto _ : state) {
        // The last load's task may still hold its container for a moment: a
        // pooled resource would be delivered without a read.
        for (int i = 0; i < 1000 && anyPooled(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QorSFileEng::QorResContainer::SPtr container(new QorSFileEng::QorResContainer());
        container->addKey(calcNameHash("Bench"));
        const uint64_t requested = engine->getBytesRequested();
        state.SetIterationTime(times.run(
            [&] {
                for (const std::string& stream : streams) inflateOnce(state, stream, out);
            },
            [&] { engine->loadContainer(container.get(), false); }));
        if (container->getResources().size() != count ||
            engine->getBytesRequested() - requested != storedBytes)
            state.SkipWithError("file engine load failed or did not read every file");
    }
    QorSFileEng::destroy();
    QorSStorageEng::destroy();
    QorSResPool::destroy();
    getEngineSettings().reset();
    getCommandLine().dataFolder.clear();
    fs::remove_all(top);
    times.report(state, uint64_t(count) * size);
}

} // namespace

BENCHMARK(BM_StorageReadVsZlib)->Arg(8 << 20)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderThroughFileEngineVsZlib)
    ->Args({500, 16 << 10})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
