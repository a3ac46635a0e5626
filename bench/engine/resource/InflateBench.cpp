#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorInflate.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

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

} // namespace

BENCHMARK(BM_PlainZlibInflate)->Arg(1 << 20)->Arg(8 << 20);
BENCHMARK(BM_DecipherAndInflate)->Arg(1 << 20)->Arg(8 << 20);
