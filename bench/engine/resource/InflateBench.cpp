#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorInflate.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorSStorageEng.h"
#include "tools/DataPackWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> compressible(size_t size) {
    std::vector<unsigned char> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>((i * 7) ^ (i >> 5));
    return data;
}

void BM_PlainZlibInflate(benchmark::State& state) {
    auto source = compressible(static_cast<size_t>(state.range(0)));
    uLongf packedSize = compressBound(static_cast<uLong>(source.size()));
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, source.data(), static_cast<uLong>(source.size()));
    std::vector<unsigned char> out(source.size());
    for (auto _ : state) {
        uLongf outSize = static_cast<uLongf>(out.size());
        benchmark::DoNotOptimize(uncompress(out.data(), &outSize, packed.data(), packedSize));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Deciphers a copy of the stored stream and inflates it: the work one stored
// region costs the engine, next to plain zlib above.
void BM_DecipherAndInflate(benchmark::State& state) {
    auto source = compressible(static_cast<size_t>(state.range(0)));
    uLongf packedSize = compressBound(static_cast<uLong>(source.size()));
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, source.data(), static_cast<uLong>(source.size()));
    packed.resize(packedSize);
    encipherData("bench-key", packed.data(), packed.size());
    std::vector<unsigned char> work(packed.size());
    std::vector<unsigned char> out(source.size());
    for (auto _ : state) {
        work = packed;
        decipherData("bench-key", work.data(), work.size());
        benchmark::DoNotOptimize(inflateData(out.data(), out.size(), work.data(), work.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// The same data stored as an enciphered, deflated region and read back
// through the storage engine's read, decipher and inflate threads, chunks
// overlapping, file reads included.
void BM_StorageReadDecipherInflate(benchmark::State& state) {
    auto source = compressible(static_cast<size_t>(state.range(0)));
    const std::string data(source.begin(), source.end());
    const std::string stored =
        *tools::encodeStoredRegion(data, tools::StoredForm::EncipheredDeflated, "bench-key");
    const std::string path = (std::filesystem::temp_directory_path() / "oz_storage_bench.bin").string();
    std::ofstream(path, std::ios::binary) << stored;
    QorSStorageEng::create();
    for (auto _ : state) {
        auto reader = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), 3, "bench-key", 0, 0);
        reader->wait();
        if (reader->isFailed()) state.SkipWithError("storage read failed");
        benchmark::DoNotOptimize(reader->getBuffer());
    }
    QorSStorageEng::destroy();
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_PlainZlibInflate)->Arg(1 << 20)->Arg(8 << 20);
BENCHMARK(BM_DecipherAndInflate)->Arg(1 << 20)->Arg(8 << 20);
BENCHMARK(BM_StorageReadDecipherInflate)->Arg(1 << 20)->Arg(8 << 20)->UseRealTime();
