/*
 * Checks that ArtCache draws or synthesizes a thing once, stores it on disk and gives back exactly
 * the same data later. The cache is static state shared by the whole process, so the fixture opens
 * it on a fresh temporary folder before each test and closes it afterwards. Tests ask for pictures
 * through Draw or for sounds through Samples, and tell a hit from a miss by counting how often the
 * maker callback ran. Some then damage, age or list the stored entries to see how the cache
 * recovers and what it deletes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ArtCache.h"
#include "platform/DataFolder.h"
#include "platform/Texture.h"

using namespace hoopfall::platform;
namespace fs = std::filesystem;

namespace {

class ArtCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = DataFolder::MakeTemporary();
        ArtCache::Open(folder_, "build one");
    }
    // The cache is closed before its folder is removed, so nothing stays open on a path that is
    // gone.
    void TearDown() override {
        ArtCache::Close();
        DataFolder::RemoveTemporary(folder_);
    }

    /// A small picture with a different value in every pixel, drawn through the cache; `draws`
    /// counts the times it really was drawn.
    std::vector<std::uint32_t> Draw(const std::string& name, int width, std::string_view inputs) {
        Texture texture(name, width, 5);
        ArtCache::Picture(texture, inputs, [&] {
            ++draws;
            // At width 7 the factor x + 7 * y + 1 runs from 1 to 35 without repeats, so shifted or
            // swapped pixels would show in the comparison.
            for (int y = 0; y < texture.height(); ++y)
                for (int x = 0; x < texture.width(); ++x)
                    texture.SetPixel(x, y, 0x01020304u * static_cast<std::uint32_t>(x + 7 * y + 1));
        });
        return texture.pixels();
    }

    /// The one entry file in the open build's folder.
    fs::path OnlyEntry() const {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(ArtCache::Folder()))
            entries.push_back(entry.path());
        EXPECT_EQ(entries.size(), 1u);
        // The count check above does not stop the function, and front() on an empty vector is
        // undefined, hence the empty path.
        return entries.empty() ? fs::path() : entries.front();
    }

    fs::path folder_;
    int draws = 0;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on file before the
// next read.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST_F(ArtCacheTest, APictureIsDrawnOnceAndReadBackPixelForPixel) {
    // The cache tells pictures apart by name, size, inputs and build. The first call draws and
    // stores; the second must be answered from the file alone.
    const auto drawn = Draw("Dot", 7, "red");
    const auto read = Draw("Dot", 7, "red");
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(read, drawn);
    // Anything that names the picture differently draws it again.
    Draw("Dot", 7, "blue");
    Draw("Dot", 8, "red");
    Draw("Spot", 7, "red");
    EXPECT_EQ(draws, 4);
    ArtCache::Open(folder_, "build two");
    Draw("Dot", 7, "red");
    EXPECT_EQ(draws, 5) << "another build's picture was taken";
}

TEST_F(ArtCacheTest, ADamagedEntryIsDrawnAgainAndMended) {
    const auto drawn = Draw("Dot", 7, "");
    const fs::path entry = OnlyEntry();
    const std::string sound = ReadBytes(entry);
    // Each damage is applied to a fresh copy of the sound bytes, so they do not add up. They cover
    // a wrong value at the right length, a wrong header and wrong lengths, down to an empty file.
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
        {"a flipped pixel byte", [](std::string b) { return b[b.size() - 3] ^= 0x10, b; }},
        {"a flipped header byte", [](std::string b) { return b[0] = 'X', b; }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 9); }},
        {"one byte too long", [](std::string b) { return b + '\0'; }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const auto& [what, damage] : damages) {
        WriteBytes(entry, damage(sound));
        draws = 0;
        EXPECT_EQ(Draw("Dot", 7, ""), drawn) << what;
        EXPECT_EQ(draws, 1) << what << ": the damaged entry was taken";
        // Comparing whole files also requires that writing the same picture twice gives the same
        // bytes, so nothing that varies between runs may go into an entry.
        EXPECT_EQ(ReadBytes(entry), sound) << what << ": the entry was not made again";
    }
}

TEST_F(ArtCacheTest, SamplesComeBackSampleForSampleAndDamagedOnesAreRemade) {
    int makes = 0;
    const std::vector<float> made = {0.0f, -0.0f, 1.0f, -1.0f, 0.3333333f, 1e-30f, -0.7f};
    auto make = [&] {
        ++makes;
        return made;
    };
    ArtCache::Samples("sfxHop", "", make);
    const std::vector<float> read = ArtCache::Samples("sfxHop", "", make);
    EXPECT_EQ(makes, 1);
    ASSERT_EQ(read.size(), made.size());
    // Compared as bytes, because 0.0f == -0.0f would let a lost sign through.
    EXPECT_EQ(0, std::memcmp(read.data(), made.data(), made.size() * sizeof(float)));
    // Looked up before "silence" is stored below, while the folder still holds a single entry.
    const fs::path entry = OnlyEntry();
    std::string bytes = ReadBytes(entry);
    bytes.pop_back();  // no longer a whole number of samples
    WriteBytes(entry, bytes);
    EXPECT_EQ(ArtCache::Samples("sfxHop", "", make), made);
    EXPECT_EQ(makes, 2);
    EXPECT_TRUE(ArtCache::Samples("silence", "", [] { return std::vector<float>(); }).empty());
    // An empty result is a valid entry too: this maker would return seven samples, but the stored
    // empty sound must win.
    EXPECT_TRUE(ArtCache::Samples("silence", "", [&] { return made; }).empty());
}

TEST_F(ArtCacheTest, ClosedItDrawsEveryTimeAndWritesNothing) {
    // Remembered before closing, since Folder() gives an empty path afterwards.
    const fs::path entries = ArtCache::Folder();
    ArtCache::Close();
    EXPECT_TRUE(ArtCache::Folder().empty());
    Draw("Dot", 7, "");
    Draw("Dot", 7, "");
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(fs::is_empty(entries));
}

TEST_F(ArtCacheTest, OnlyTheLatestFewOtherBuildsAreKept) {
    // Folders of builds opened an hour, two hours, ... ago, one a month ago, and one not ours.
    const auto now = fs::file_time_type::clock::now();
    std::vector<fs::path> builds;
    for (int i = 1; i <= 9; ++i) {
        builds.push_back(folder_ / ("00000000000000a" + std::to_string(i)));
        // These folders appear after the fixture's Open, so the Open further down is the first to
        // see and prune them. Each must exist before its write time can be set.
        fs::create_directories(builds.back());
        fs::last_write_time(builds.back(), now - std::chrono::hours(i));
    }
    const fs::path stale = folder_ / "00000000000000bb";
    // As old as the stale build, so its age cannot be the reason it is kept.
    const fs::path notOurs = folder_ / "web-deps";
    for (const fs::path& f : {stale, notOurs}) {
        fs::create_directories(f);
        fs::last_write_time(f, now - std::chrono::hours(24 * 30));
    }
    const fs::path open = ArtCache::Folder();
    // Makes the open build older than all nine others, so reopening has to renew its time for it
    // to count as the newest.
    fs::last_write_time(open, now - std::chrono::hours(48));
    ArtCache::Open(folder_, "build one");  // opened again: the newest now
    EXPECT_TRUE(fs::exists(open));
    EXPECT_FALSE(fs::exists(stale));
    // Seven other builds stay beside the open one; those opened 8 and 9 hours ago go, as does the
    // month-old one.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(fs::exists(builds[i - 1]), i <= 7) << "the build opened " << i << " h ago";
    EXPECT_TRUE(fs::exists(notOurs)) << "a folder the cache did not make was removed";
}
