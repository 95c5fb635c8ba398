// Fuzz target: the wave parser over a RIFF WAVE file in memory, step by step
// as the sound bank's loader takes it: open the file and read its format,
// find the data chunk, read the data. The input is the file, in an
// allocation of exactly its bytes, so a read past its end is caught. Every
// step's result code, the format handed back and the bytes read are checked
// against a plain walk of the same bytes by the rules of the Windows
// multimedia file calls on a memory file.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "fuzz_check.h"
#include "platform/riff_file.h"
#include "sound/wave_parser.h"

namespace {

using platform::ChunkInfo;
using platform::FourCC;

// The codes of the multimedia file calls that the parser passes on.
constexpr std::uint32_t ChunkNotFound = platform::RiffChunkNotFound;
constexpr std::uint32_t CannotSeek = 263;

constexpr std::uint64_t HeaderBytes = 8;
constexpr std::uint64_t FormTypeBytes = 4;
constexpr std::uint64_t FormatRecordBytes = 16;
constexpr std::uint64_t ExtraCountBytes = 2;
constexpr std::uint64_t FirstInnerChunk = HeaderBytes + FormTypeBytes;
// How much more than the chunk holds the last read asks for.
constexpr std::uint64_t AskedBeyond = 3;

std::uint32_t Read16(std::span<const std::uint8_t> file, std::uint64_t at) {
    return file[at] | file[at + 1] << 8;
}
std::uint32_t Read32(std::span<const std::uint8_t> file, std::uint64_t at) {
    return Read16(file, at) | Read16(file, at + 2) << 16;
}

// The first chunk with the id from `at` on whose header ends by `end`;
// chunks follow each other with a pad byte after an odd size.
std::optional<std::uint64_t> FindChunk(std::span<const std::uint8_t> file, std::uint64_t at,
                                       std::uint64_t end, std::uint32_t id) {
    for (; at + HeaderBytes <= end;
         at += HeaderBytes + Read32(file, at + 4) + (Read32(file, at + 4) & 1)) {
        if (Read32(file, at) == id) return at;
    }
    return std::nullopt;
}

// What the bytes hold by those rules.
struct Walk {
    std::uint32_t openResult = 0;
    std::uint64_t formatAt = 0;  // the format chunk's data
    std::uint32_t extraCount = 0;
    std::uint32_t findResult = 0;
    std::uint64_t dataAt = 0;  // the data chunk's data
    std::uint32_t dataSize = 0;
};

Walk WalkFile(std::span<const std::uint8_t> file) {
    Walk walk;
    const std::uint64_t size = file.size();
    if (size < HeaderBytes) return {.openResult = ChunkNotFound};
    const std::uint32_t outerId = Read32(file, 0);
    const bool hasForm =
        outerId == FourCC('R', 'I', 'F', 'F') || outerId == FourCC('L', 'I', 'S', 'T');
    if (hasForm && size < FirstInnerChunk) return {.openResult = ChunkNotFound};
    if (outerId != FourCC('R', 'I', 'F', 'F') ||
        Read32(file, HeaderBytes) != FourCC('W', 'A', 'V', 'E')) {
        return {.openResult = WaveNotWave};
    }
    const std::uint64_t riffEnd = std::min(size, HeaderBytes + Read32(file, 4));
    const auto format = FindChunk(file, FirstInnerChunk, riffEnd, FourCC('f', 'm', 't', ' '));
    if (!format) return {.openResult = ChunkNotFound};
    const std::uint32_t formatSize = Read32(file, *format + 4);
    walk.formatAt = *format + HeaderBytes;
    if (formatSize < FormatRecordBytes) return {.openResult = WaveNotWave};
    // The reads run on past the chunk's end, as reads of a file do.
    if (walk.formatAt + FormatRecordBytes > size) return {.openResult = WaveFormatCutShort};
    if (Read16(file, walk.formatAt) != platform::WaveFormatPcm) {
        if (walk.formatAt + FormatRecordBytes + ExtraCountBytes > size) {
            return {.openResult = WaveFormatCutShort};
        }
        walk.extraCount = Read16(file, walk.formatAt + FormatRecordBytes);
        if (walk.formatAt + FormatRecordBytes + ExtraCountBytes + walk.extraCount > size) {
            return {.openResult = WaveNotWave};
        }
    }
    if (walk.formatAt + formatSize + (formatSize & 1) > size) return {.openResult = CannotSeek};

    const auto data = FindChunk(file, FirstInnerChunk, riffEnd, FourCC('d', 'a', 't', 'a'));
    if (!data) {
        walk.findResult = ChunkNotFound;
        return walk;
    }
    walk.dataAt = *data + HeaderBytes;
    walk.dataSize = Read32(file, *data + 4);
    return walk;
}

void CheckFormat(std::span<const std::uint8_t> file, const Walk& walk,
                 const WaveFormatBlock& block) {
    const platform::WaveFormat& f = block.format;
    const std::uint64_t at = walk.formatAt;
    fuzz::Require(f.formatTag == Read16(file, at) && f.channels == Read16(file, at + 2) &&
                      f.samplesPerSecond == Read32(file, at + 4) &&
                      f.averageBytesPerSecond == Read32(file, at + 8) &&
                      f.blockAlign == Read16(file, at + 12) &&
                      f.bitsPerSample == Read16(file, at + 14),
                  "the format is the format chunk's first sixteen bytes");
    fuzz::Require(f.extraSize == walk.extraCount,
                  "the extra count is the stored one, none for PCM");
    const std::span<const std::uint8_t> extra = block.extraBytes();
    fuzz::Require(extra.empty() ||
                      std::equal(extra.begin(), extra.end(),
                                 file.begin() + static_cast<std::ptrdiff_t>(at + FormatRecordBytes +
                                                                            ExtraCountBytes)),
                  "the extra format bytes are those after the count");
}

// Reads the data in two requests, the second going on where the first ended
// and asking for a little more than the chunk still holds; each request
// gets exactly the room it asks for.
void CheckRead(std::span<const std::uint8_t> file, const Walk& walk, platform::RiffFile& riff,
               ChunkInfo& data) {
    // The loader asks for the whole chunk. One byte more than the file holds
    // is enough to run past its end, so a larger claim is asked for only that
    // far.
    const std::uint64_t wanted = std::min<std::uint64_t>(data.size, file.size() + 1);
    const std::uint64_t firstPart = wanted / 2;
    std::uint64_t at = walk.dataAt;
    for (const std::uint64_t asked : {firstPart, wanted - firstPart + AskedBeyond}) {
        const std::uint32_t left = data.size;
        const std::uint64_t count = std::min<std::uint64_t>(asked, left);
        const auto room = std::make_unique<std::uint8_t[]>(asked);
        std::uint32_t read = 0;
        const std::uint32_t result =
            ReadWaveData(riff, static_cast<std::uint32_t>(asked), room.get(), data, read);
        fuzz::Require(data.size == left - count,
                      "a read lowers what the chunk still holds by what it reads of it");
        if (at + count > file.size()) {
            fuzz::Require(result == WaveDataCutShort && read == 0,
                          "a read past the file's end fails with nothing read");
            return;
        }
        fuzz::Require(result == 0 && read == count,
                      "a read gets what it asks for, as far as the chunk holds it");
        fuzz::Require(count == 0 || std::memcmp(room.get(), file.data() + at, count) == 0,
                      "the bytes read are the chunk's, in order");
        at += count;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::span<const std::uint8_t> file(bytes, size);
    const Walk walk = WalkFile(file);

    RiffFileHandle riff;
    WaveFormatBlock format;
    ChunkInfo outer;
    const std::uint32_t opened = OpenWaveFile(file, riff, format, outer);
    fuzz::Require(opened == walk.openResult, "opening gives the result code the bytes call for");
    if (opened != 0) {
        fuzz::Require(!riff && !format.extra, "a failed open hands back no file and no format");
        return 0;
    }
    fuzz::Require(riff != nullptr, "a successful open hands back the file");
    fuzz::Require(outer.dataOffset == HeaderBytes && outer.size == Read32(file, 4),
                  "the RIFF chunk handed back is the file's first");
    CheckFormat(file, walk, format);

    ChunkInfo data;
    const std::uint32_t found = FindDataChunk(*riff, outer, data);
    fuzz::Require(found == walk.findResult, "finding the data gives the result the bytes call for");
    if (found != 0) return 0;
    fuzz::Require(data.dataOffset == walk.dataAt && data.size == walk.dataSize,
                  "the data chunk is the first one inside the RIFF chunk");
    CheckRead(file, walk, *riff, data);
    return 0;
}
