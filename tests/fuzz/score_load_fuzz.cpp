// Fuzz target: the score file's load, from any bytes in "astscore.dat" to
// the high-score page that shows the table. The bytes are stored as they are
// (nearly always a foreign file, which decrypts to noise), or encrypted under
// this program's own key first (a table of the program's own, whose markers,
// names and scores are then the input's), or there is no file, or a folder
// of that name. The load must give exactly the defaults overlaid with the
// first bytes the file decrypts to when all five entries' markers hold, else
// the defaults. The page that shows it, drawn twice, must leave the back
// buffer black, and must not change with letters after a name's NUL.

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "fuzz_check.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "scores/high_scores.h"
#include "text/glyphs.h"
#include "text/screens.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* ScoreFile = "astscore.dat";
constexpr const char* MemoryFolder = "/dev/shm";
constexpr std::size_t TableBytes = sizeof(HighScores);
constexpr std::int32_t HighScorePage = 1;
constexpr std::int32_t SmallestWindow = 48;
// The page's place depends on the window's size; the largest windows only
// take longer.
constexpr std::int32_t WindowSteps = 63;
constexpr mode_t PrivateFolder = 0700;
constexpr mode_t NewFile = 0600;
constexpr std::uint8_t White = 255;
// What the table holds before a load, so that a load that leaves any of it
// shows.
constexpr std::uint8_t Scribble = 0xA5;
// A letter the font has, written after a name's end.
constexpr char HiddenLetter = 'X';

enum class StoredAs : std::uint8_t {
    Raw,                // the bytes themselves
    OwnTable,           // the bytes encrypted under this program's key
    Missing,            // no file
    Folder,             // a folder where the file should be
    kMaxValue = Folder  // the last one, as FuzzedDataProvider::ConsumeEnum asks
};

platform::Sha1Digest OwnDigest() {
    const auto path = platform::ProgramPath();
    fuzz::Require(path.has_value(), "the program finds its own executable");
    const auto digest = platform::DigestOfFile(path->c_str());
    fuzz::Require(digest.has_value(), "the program's executable can be hashed");
    return *digest;
}

Bytes Cipher(platform::CipherDirection direction, const Bytes& bytes) {
    static const platform::Sha1Digest digest = OwnDigest();
    const auto result = platform::ScoreFileCipher(direction, digest, bytes);
    fuzz::Require(result.has_value() && result->size() == bytes.size(),
                  "the cipher gives as many bytes as it is given");
    return *result;
}

void Store(StoredAs storedAs, const Bytes& bytes) {
    // What the last input left goes first: a file or a folder.
    std::remove(ScoreFile);
    if (storedAs == StoredAs::Missing) return;
    if (storedAs == StoredAs::Folder) {
        fuzz::Require(mkdir(ScoreFile, PrivateFolder) == 0, "a folder can be made");
        return;
    }
    const Bytes stored =
        storedAs == StoredAs::Raw ? bytes : Cipher(platform::CipherDirection::Encrypt, bytes);
    const int fd = open(ScoreFile, O_WRONLY | O_CREAT | O_TRUNC, NewFile);
    fuzz::Require(fd >= 0, "the score file can be written");
    const bool written = stored.empty() || write(fd, stored.data(), stored.size()) ==
                                               static_cast<ssize_t>(stored.size());
    close(fd);
    fuzz::Require(written, "the score file can be written");
}

bool MarkersHold(const HighScores& table) {
    return std::all_of(table.begin(), table.end(), [](const HighScoreEntry& entry) {
        return entry.headMarker == EntryHeadMarker && entry.tailMarker == EntryTailMarker;
    });
}

HighScores ExpectedTable(StoredAs storedAs, const Bytes& bytes) {
    if (storedAs == StoredAs::Missing || storedAs == StoredAs::Folder) return DefaultHighScores;
    const Bytes plain =
        storedAs == StoredAs::Raw ? Cipher(platform::CipherDirection::Decrypt, bytes) : bytes;
    HighScores table = DefaultHighScores;
    std::copy_n(plain.begin(), std::min(plain.size(), TableBytes),
                reinterpret_cast<std::uint8_t*>(table.data()));
    return MarkersHold(table) ? table : DefaultHighScores;
}

// The font strip drawn from the glyph table, as the game's own strip is.
std::unique_ptr<platform::Bitmap> MakeFontStrip() {
    auto strip = platform::Bitmap::Create(FontStripWidth, GlyphHeight);
    for (std::size_t g = 0; g < GlyphCount; ++g) {
        for (std::int32_t y = 0; y < GlyphHeight; ++y) {
            for (std::int32_t x = 0; x < Glyphs[g].width; ++x) {
                if (Glyphs[g].rows[y][x] == '#') strip->at(GlyphColumns[g] + x, y) = White;
            }
        }
    }
    return strip;
}

// A black back buffer of the size, as start-up leaves it.
void OpenWindow(std::int32_t size) {
    BackBufferDC.SelectBitmap(nullptr);
    BackBitmap = platform::Bitmap::Create(size, size);
    BackBufferDC.SelectBitmap(BackBitmap.get());
    BackBufferDC.SetMixMode(platform::MixMode::XorPen);
    WindowSize = size;
    HalfWindowSize = size / 2;
}

bool AllBlack() {
    const auto& pixels = BackBitmap->pixels();
    return pixels == std::vector<std::uint8_t>(pixels.size());
}

// Draws the high-score page of the loaded table twice, which must leave the
// back buffer black, and again with letters after each name's NUL, which
// must change nothing.
void CheckPage(std::int32_t window) {
    if (BackBitmap == nullptr || WindowSize != window) OpenWindow(window);
    ShowTitlePage(HighScorePage);
    const std::vector<std::uint8_t> page = BackBitmap->pixels();
    ShowTitlePage(HighScorePage);
    fuzz::Require(AllBlack(), "the high-score page drawn twice leaves nothing behind");

    // Letters after a name's NUL change nothing on the page.
    const HighScores loaded = HighScoreTable;
    for (HighScoreEntry& entry : HighScoreTable) {
        for (std::size_t i = strnlen(entry.name, NameBytes) + 1; i < NameBytes; ++i) {
            entry.name[i] = HiddenLetter;
        }
    }
    ShowTitlePage(HighScorePage);
    fuzz::Require(BackBitmap->pixels() == page, "a name ends at its first NUL");
    ShowTitlePage(HighScorePage);
    HighScoreTable = loaded;
}

// The load reads the current directory's score file, so each input runs in
// a folder of our own; between inputs the fuzzer is back where it started,
// where the paths of its corpus lead.
std::string ScoreFolder;
int StartFolder = -1;
int OwnFolder = -1;

void RemoveScoreFolder() {
    if (fchdir(OwnFolder) == 0) std::remove(ScoreFile);
    if (fchdir(StartFolder) == 0) rmdir(ScoreFolder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder in memory where there is one: a file made and removed for
    // every input on a disk costs more than the rest of the run.
    const char* base = std::getenv("TMPDIR");
    struct stat memory {};
    if (base == nullptr || *base == '\0')
        base = stat(MemoryFolder, &memory) == 0 ? MemoryFolder : "/tmp";
    ScoreFolder = std::string(base) + "/zumiasteroids-score-fuzz-XXXXXX";
    fuzz::Require(mkdtemp(ScoreFolder.data()) != nullptr, "a private folder to run in");
    StartFolder = open(".", O_RDONLY | O_DIRECTORY);
    OwnFolder = open(ScoreFolder.c_str(), O_RDONLY | O_DIRECTORY);
    fuzz::Require(StartFolder >= 0 && OwnFolder >= 0, "the folders can be opened");
    std::atexit(RemoveScoreFolder);
    FontBitmap = MakeFontStrip();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Require(fchdir(OwnFolder) == 0, "the private folder stays");
    FuzzedDataProvider input(data, size);
    const StoredAs storedAs = input.ConsumeEnum<StoredAs>();
    const std::int32_t window = SmallestWindow + 2 * input.ConsumeIntegralInRange(0, WindowSteps);
    const Bytes bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    Store(storedAs, bytes);

    std::memset(HighScoreTable.data(), Scribble, TableBytes);
    LoadHighScores();
    const HighScores expected = ExpectedTable(storedAs, bytes);
    fuzz::Require(std::memcmp(HighScoreTable.data(), expected.data(), TableBytes) == 0,
                  "the table is the file's when its markers all hold, else the defaults");
    fuzz::Require(MarkersHold(HighScoreTable),
                  "every one of the five entries is framed by its markers");

    // The defaults' page is the same every time; a table from a file is drawn.
    const bool fromFile =
        std::memcmp(HighScoreTable.data(), DefaultHighScores.data(), TableBytes) != 0;
    if (fromFile) CheckPage(window);
    fuzz::Require(fchdir(StartFolder) == 0, "the fuzzer's folder stays");
    return 0;
}
