/*
 * Checks the wave parser against files built in memory. Craft turns a WaveRecipe into bytes; its
 * defaults describe a valid 8-bit mono 22050 Hz PCM file with six data bytes, so a case can change
 * one field to make one fault. Parse runs OpenWaveFile, FindDataChunk and ReadWaveData in that
 * order and stops at the first nonzero result, so the case tables can say which step fails and
 * with which code. The handle and the data ChunkInfo carry state between calls: each read lowers
 * the chunk's size, so a later read goes on from where the last stopped. A second fixture loads
 * crafted files through GameSoundDevice on the headless backend and inspects the audio buffer it
 * makes.
 */
#include "sound/wave_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/resources.h"
#include "sound/sound_device.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The parts of a crafted wave file; the defaults make a valid one.
struct WaveRecipe {
    std::string riffTag = "RIFF";
    std::string formType = "WAVE";
    // Both the size written in the format chunk's header and the number of format bytes copied
    // into it, so a value under 16 cuts fields off and one over the built bytes adds zeros.
    std::uint32_t formatChunkSize = 16;
    std::uint16_t formatTag = 1;     // PCM
    std::uint16_t extraCount = 0;    // written only for formats other than PCM
    std::uint16_t extraPresent = 0;  // extra bytes actually in the file
    bool dataChunk = true;
    // dataSize is what the data chunk's header claims and dataPresent how many bytes follow;
    // making them differ gives a chunk cut short.
    std::uint32_t dataSize = 6;     // as the header says
    std::uint32_t dataPresent = 6;  // bytes actually in the file
    // SIZE_MAX leaves the file whole; a smaller value truncates it after every size has been
    // written, so the headers still claim bytes that are gone.
    std::size_t cutAt = SIZE_MAX;   // the file ends here
};

// Little-endian, low byte first: 0x1234 goes out as 0x34 then 0x12; bits above the sixteenth are
// dropped.
void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutTag(Bytes& out, const std::string& tag) { out.insert(out.end(), tag.begin(), tag.end()); }

Bytes Craft(const WaveRecipe& r) {
    Bytes format;
    Put16(format, r.formatTag);
    Put16(format, 1);  // mono
    Put32(format, 22050);
    Put32(format, 22050);
    Put16(format, 1);  // block alignment
    Put16(format, 8);  // bits
    // The extra count follows the 16 fixed bytes only when the tag is not 1, so a PCM format with
    // no extra bytes stays at 16 built bytes.
    if (r.formatTag != 1) Put16(format, r.extraCount);
    // Extra bytes count up from 0xA0 so a test can tell them from zero padding.
    for (std::uint16_t i = 0; i < r.extraPresent; ++i)
        format.push_back(static_cast<std::uint8_t>(0xA0 + i));
    // Zero-pads up to formatChunkSize so the copy below never reads past the end; a smaller
    // formatChunkSize leaves the built bytes as they are and the copy takes only the first of
    // them.
    format.resize(std::max<std::size_t>(format.size(), r.formatChunkSize));

    Bytes body;
    PutTag(body, r.formType);
    PutTag(body, "fmt ");
    Put32(body, r.formatChunkSize);
    body.insert(body.end(), format.begin(), format.begin() + r.formatChunkSize);
    // RIFF chunks start on even offsets, so an odd format size is followed by one pad byte that
    // the size does not count; Craft pads no other chunk.
    if (r.formatChunkSize % 2 != 0) body.push_back(0);
    if (r.dataChunk) {
        PutTag(body, "data");
        Put32(body, r.dataSize);
        // Data bytes run 10, 11, 12 and on, so samples read back show where in the chunk they came
        // from.
        for (std::uint32_t i = 0; i < r.dataPresent; ++i)
            body.push_back(static_cast<std::uint8_t>(10 + i));
    }
    Bytes file;
    PutTag(file, r.riffTag);
    // The RIFF size counts the body from the form type on: for the valid default, 4 + (8 + 16) +
    // (8 + 6) = 42.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    if (r.cutAt < file.size()) file.resize(r.cutAt);
    return file;
}

// The three steps in order, as the loader takes them, up to the first failure.
struct ParseResult {
    // Result codes of the three steps, zero for success; a step after a failed one is never run
    // and its code stays zero.
    std::uint32_t open = 0;
    std::uint32_t find = 0;
    std::uint32_t read = 0;
    WaveFormatBlock format;
    // The data chunk as FindDataChunk found it; ReadWaveData lowers its size by what it reads.
    platform::ChunkInfo data;
    Bytes samples;
    std::uint32_t bytesRead = 0;
};

ParseResult Parse(const Bytes& file) {
    ParseResult result;
    RiffFileHandle handle;
    platform::ChunkInfo riff;
    result.open = OpenWaveFile(file, handle, result.format, riff);
    if (result.open != 0) {
        EXPECT_EQ(handle, nullptr) << "a failed open hands back no file";
        EXPECT_EQ(result.format.extra, nullptr) << "nor a format";
        return result;
    }
    result.find = FindDataChunk(*handle, riff, result.data);
    if (result.find != 0) return result;
    // The buffer is sized by what the chunk's header claims, not by what the file holds, so a
    // chunk cut short is caught by the read itself.
    result.samples.assign(result.data.size, 0);
    result.read = ReadWaveData(*handle, result.data.size, result.samples.data(), result.data,
                               result.bytesRead);
    return result;
}

TEST(WaveParserTest, AValidFileGivesItsFormatAndItsData) {
    const ParseResult r = Parse(Craft({}));
    ASSERT_EQ(r.open, 0u);
    ASSERT_EQ(r.find, 0u);
    ASSERT_EQ(r.read, 0u);
    EXPECT_EQ(r.format.format.formatTag, platform::WaveFormatPcm);
    EXPECT_EQ(r.format.format.channels, 1);
    EXPECT_EQ(r.format.format.samplesPerSecond, 22050u);
    EXPECT_EQ(r.format.format.averageBytesPerSecond, 22050u);
    EXPECT_EQ(r.format.format.blockAlign, 1);
    EXPECT_EQ(r.format.format.bitsPerSample, 8);
    EXPECT_EQ(r.format.format.extraSize, 0);
    EXPECT_EQ(r.bytesRead, 6u);
    EXPECT_EQ(r.samples, (Bytes{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(r.data.size, 0u) << "the read takes what the chunk held";
}

TEST(WaveParserTest, AFormatWithExtraBytesKeepsThem) {
    // 22 = 16 fixed bytes + 2 for the extra count + 4 extra bytes; tag 2 makes Craft write the
    // count.
    const ParseResult r =
        Parse(Craft({.formatChunkSize = 22, .formatTag = 2, .extraCount = 4, .extraPresent = 4}));
    ASSERT_EQ(r.open, 0u);
    EXPECT_EQ(r.format.format.formatTag, 2);
    ASSERT_EQ(r.format.format.extraSize, 4);
    EXPECT_EQ(Bytes(r.format.extraBytes().begin(), r.format.extraBytes().end()),
              (Bytes{0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(r.read, 0u);
    EXPECT_EQ(r.samples.size(), 6u);
}

TEST(WaveParserTest, EachFaultHasItsResult) {
    constexpr std::uint32_t ChunkNotFound = platform::RiffChunkNotFound;
    // Where the format chunk's 16 bytes begin in a crafted file.
    constexpr std::size_t FormatStart = 20;
    struct Case {
        const char* what;
        WaveRecipe recipe;
        std::uint32_t open, find, read;
    };
    // FormatStart is 20, four bytes each for RIFF, its size, WAVE, "fmt " and the format size: +10
    // ends the file inside the fixed fields, +16 just before the extra count, and a cut at 12
    // keeps only the RIFF header and form type. A format size of 20 with a count of 4 but 2 bytes
    // present fails as not wave rather than cut short.
    const Case cases[] = {
        {"not a RIFF file", {.riffTag = "RIFX"}, WaveNotWave, 0, 0},
        {"a RIFF file of another form", {.formType = "AVI "}, WaveNotWave, 0, 0},
        {"a format chunk under 16 bytes", {.formatChunkSize = 14}, WaveNotWave, 0, 0},
        {"the file ends inside the format", {.cutAt = FormatStart + 10}, WaveFormatCutShort, 0, 0},
        {"no extra count after a format other than PCM",
         {.formatTag = 2, .dataChunk = false, .cutAt = FormatStart + 16},
         WaveFormatCutShort,
         0,
         0},
        {"fewer extra bytes than the count",
         {.formatChunkSize = 20,
          .formatTag = 2,
          .extraCount = 4,
          .extraPresent = 2,
          .dataChunk = false},
         WaveNotWave,
         0,
         0},
        {"no format chunk", {.cutAt = 12}, ChunkNotFound, 0, 0},
        {"no data chunk", {.dataChunk = false}, 0, ChunkNotFound, 0},
        {"data cut short", {.dataSize = 100, .dataPresent = 50}, 0, 0, WaveDataCutShort},
        {"a data chunk with no data at all",
         {.dataSize = 8, .dataPresent = 0},
         0,
         0,
         WaveDataCutShort},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse(Craft(c.recipe));
        EXPECT_EQ(r.open, c.open) << c.what;
        EXPECT_EQ(r.find, c.find) << c.what;
        EXPECT_EQ(r.read, c.read) << c.what;
        // Where the read is meant to fail, bytesRead must show nothing copied.
        if (c.read != 0) {
            EXPECT_EQ(r.bytesRead, 0u) << c.what << ": a failed read counts nothing";
        }
    }
}

TEST(WaveParserTest, ReadsGoOnWhereTheLastOneStoppedAndEndWithTheChunk) {
    const Bytes file = Craft({.dataSize = 5, .dataPresent = 5});
    RiffFileHandle handle;
    WaveFormatBlock format;
    platform::ChunkInfo riff, data;
    ASSERT_EQ(OpenWaveFile(file, handle, format, riff), 0u);
    ASSERT_EQ(FindDataChunk(*handle, riff, data), 0u);
    Bytes first(3), rest(10, 0);
    std::uint32_t read = 0;
    ASSERT_EQ(ReadWaveData(*handle, 3, first.data(), data, read), 0u);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(first, (Bytes{10, 11, 12}));
    // The first read took 3 of the 5 bytes, leaving 2 for the next.
    EXPECT_EQ(data.size, 2u);
    // Asking for more than is left gives what is left (the pad byte after an
    // odd chunk is not data).
    ASSERT_EQ(ReadWaveData(*handle, 10, rest.data(), data, read), 0u);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(rest[0], 13);
    EXPECT_EQ(rest[1], 14);
    EXPECT_EQ(data.size, 0u);
}

TEST(WaveParserTest, TheSirenResourceIsHalfASecondOf22050HzMono8Bit) {
    const std::span<const std::uint8_t> siren =
        platform::FindWaveResource(platform::SirenWaveResource);
    // 11069 bytes = 44 of headers (12 for RIFF and form type, 24 for the format chunk, 8 for the
    // data chunk's header) + 11025 of data, and 11025 one-byte mono samples at 22050 Hz make half
    // a second.
    ASSERT_EQ(siren.size(), 11069u);
    const ParseResult r = Parse(Bytes(siren.begin(), siren.end()));
    ASSERT_EQ(r.open, 0u);
    ASSERT_EQ(r.find, 0u);
    ASSERT_EQ(r.read, 0u);
    EXPECT_EQ(r.format.format.formatTag, platform::WaveFormatPcm);
    EXPECT_EQ(r.format.format.channels, 1);
    EXPECT_EQ(r.format.format.samplesPerSecond, 22050u);
    EXPECT_EQ(r.format.format.bitsPerSample, 8);
    EXPECT_EQ(r.format.format.blockAlign, 1);
    EXPECT_EQ(r.bytesRead, 11025u);
    EXPECT_TRUE(platform::FindWaveResource(108).empty()) << "there is only the siren";
}

// The loader over a sound device of the virtual machine: what a file in
// memory becomes. Once the buffer is made it is the loader's answer, so a
// sound whose data cannot be read costs that sound only, and the bank goes on.
class WaveLoaderTest : public ::testing::Test {
  protected:
    // Resets the headless platform with a sound device before the device object is built, so each
    // test starts from fresh state.
    void SetUp() override {
        platform::headless::Settings settings;
        settings.soundDevice = true;
        platform::headless::Reset(settings);
        device = std::make_unique<GameSoundDevice>();
    }
    std::unique_ptr<GameSoundDevice> device;
};

// The midpoint of unsigned 8-bit samples, which the buffer is expected to hold where nothing was
// copied.
constexpr std::uint8_t SilentSample = 128;

TEST_F(WaveLoaderTest, AWholeFileGivesABufferOfItsFormatHoldingItsData) {
    const platform::AudioBuffer* buffer = device->LoadWaveFile(Craft({}));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(platform::headless::BufferSampleRate(*buffer), 22050u);
    const auto samples = platform::headless::BufferSamples(*buffer);
    EXPECT_EQ(Bytes(samples.begin(), samples.end()), (Bytes{10, 11, 12, 13, 14, 15}));
}

TEST_F(WaveLoaderTest, DataThatCannotBeReadLeavesTheBufferSilent) {
    // The data chunk promises more than the file holds, so the read fails
    // after the buffer of the promised size was made.
    const platform::AudioBuffer* buffer =
        device->LoadWaveFile(Craft({.dataSize = 4000, .dataPresent = 100}));
    ASSERT_NE(buffer, nullptr) << "the buffer made is returned";
    const auto samples = platform::headless::BufferSamples(*buffer);
    EXPECT_EQ(samples.size(), 4000u);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                            [](std::uint8_t s) { return s == SilentSample; }))
        << "nothing of a sound that could not be read is copied";
}

TEST_F(WaveLoaderTest, AFileThatFailsBeforeTheBufferIsMadeGivesNone) {
    // Each recipe fails before a buffer exists: at the RIFF tag, at the missing data chunk, or at
    // a format under 16 bytes.
    for (const WaveRecipe& recipe : {WaveRecipe{.riffTag = "RIFX"}, WaveRecipe{.dataChunk = false},
                                     WaveRecipe{.formatChunkSize = 14}}) {
        EXPECT_EQ(device->LoadWaveFile(Craft(recipe)), nullptr);
    }
}

}  // namespace
