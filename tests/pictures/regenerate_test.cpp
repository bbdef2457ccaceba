// The generator, run into an empty folder, writes the committed picture set byte for byte.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace picture_tests {
namespace {

namespace fs = std::filesystem;
using File = std::vector<unsigned char>;

// Reads the whole file as bytes. A missing or unreadable file gives an empty vector, which is why
// the committed file is checked for emptiness.
File readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return File(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs picgen once for the whole suite; every case compares one file.
class Regenerated : public testing::TestWithParam<PictureFile> {
public:
    static void SetUpTestSuite()
    {
        // mkdtemp fills in the XXXXXX in place, so the writable buffer from data() is passed. A
        // failed ASSERT here ends setup early, and status_ stays -1 so every case fails at its
        // status check.
        std::string pattern = (fs::temp_directory_path() / "picgen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Both paths are single-quoted, and standard error is merged into output_ so a failure can
        // show it.
        const std::string command = std::string("'") + SONDRIK_PICGEN + "' '" + dir_.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output_ += buffer;
        const int status = pclose(pipe);
        // A run that did not exit normally, such as one killed by a signal, counts as -1.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static void TearDownTestSuite() { fs::remove_all(dir_); }

protected:
    static fs::path dir_;
    static std::string output_;
    static int status_;
};

fs::path Regenerated::dir_;
std::string Regenerated::output_;
// Starts at -1 so a setup that stopped early reads as a failed run.
int Regenerated::status_ = -1;

TEST_P(Regenerated, EqualsTheCommittedFile)
{
    ASSERT_EQ(status_, 0) << output_;
    const std::string& name = GetParam().name;
    const File made = readFile(dir_ / name);
    const File committed = readFile(fs::path(SONDRIK_PICTURE_SOURCE_DIR) / name);
    ASSERT_FALSE(committed.empty()) << name;
    // The four-iterator mismatch stops at the shorter file's end, so a prefix fails too. If made
    // is a prefix, a reaches made.end() but b does not, and the reported offset is made.size().
    const auto [a, b] = std::mismatch(made.begin(), made.end(), committed.begin(), committed.end());
    EXPECT_TRUE(a == made.end() && b == committed.end())
        << name << ": generated " << made.size() << " bytes, committed " << committed.size()
        << ", first difference at byte " << (a - made.begin());
}

INSTANTIATE_TEST_SUITE_P(Pictures, Regenerated, testing::ValuesIn(allPictures()),
                         [](const testing::TestParamInfo<PictureFile>& param) {
                             std::string name = param.param.name;
                             // gtest names must be identifiers, so "x-1.png" becomes "x_1_png".
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return c == '-' || c == '.'; }, '_');
                             return name;
                         });

TEST_F(Regenerated, WritesNothingElse)
{
    ASSERT_EQ(status_, 0) << output_;
    std::set<std::string> expected;
    for (const PictureFile& p : allPictures())
        expected.insert(p.name);
    std::set<std::string> written;
    // Any extra or missing file makes the two sets differ.
    for (const auto& entry : fs::directory_iterator(dir_))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected);
}

} // namespace
} // namespace picture_tests
