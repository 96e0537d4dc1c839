#include "files/replaced_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A fresh directory for each test, removed afterwards.
class ReplacedFileTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quelmar-replaced-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        path_ = directory_ + "/result.s1p";
    }
    void TearDown() override { std::system(("rm -rf '" + directory_ + "'").c_str()); }

    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // The names in the directory: the target alone, or nothing, once a file is committed or given up.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        DIR* folder = opendir(directory_.c_str());
        while (const dirent* entry = readdir(folder))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") found.push_back(entry->d_name);
        closedir(folder);
        return found;
    }

    static ReplacedFile opened(const std::string& path) {
        auto file = ReplacedFile::open(path);
        if (const int* error = std::get_if<int>(&file)) {
            ADD_FAILURE() << path << ": " << std::strerror(*error);
            std::abort();
        }
        return std::move(std::get<ReplacedFile>(file));
    }

    std::string directory_;
    std::string path_;
};

// Until the commit the old file is as it was, and nothing new is seen under its name; after it the new
// text is the whole file, with the old file's permissions, and no other file is left.
TEST_F(ReplacedFileTest, TheOldFileStaysUntilTheCommitAndIsReplacedWhole) {
    put(path_, "the old file, longer than the new one\n");
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    ReplacedFile file = opened(path_);
    EXPECT_EQ(file.write("new "), 0);
    EXPECT_EQ(file.write("text\n"), 0);
    EXPECT_EQ(contents(path_), "the old file, longer than the new one\n");
    EXPECT_EQ(names().size(), 2u) << "the new file waits beside the old one";
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(contents(path_), "new text\n");
    EXPECT_EQ(names(), std::vector<std::string>{"result.s1p"});
    struct stat status {};
    ASSERT_EQ(stat(path_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Given up, explicitly or by going out of scope, the old file stays, or no file appears.
TEST_F(ReplacedFileTest, AFileGivenUpLeavesTheOldOneOrNone) {
    {
        ReplacedFile file = opened(path_);
        file.write("never seen\n");
    }
    EXPECT_TRUE(names().empty());
    put(path_, "old\n");
    ReplacedFile file = opened(path_);
    file.write("never seen\n");
    file.abandon();
    EXPECT_EQ(contents(path_), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"result.s1p"});
    EXPECT_NE(file.commit(), 0) << "a file given up cannot be committed";
    EXPECT_EQ(contents(path_), "old\n");
}

// A symbolic link stays a link: the file it names is replaced.
TEST_F(ReplacedFileTest, ALinkKeepsPointingAtTheReplacedFile) {
    const std::string real = directory_ + "/real.s1p";
    put(real, "old\n");
    ASSERT_EQ(symlink("real.s1p", path_.c_str()), 0);
    ReplacedFile file = opened(path_);
    file.write("new\n");
    ASSERT_EQ(file.commit(), 0);
    struct stat status {};
    ASSERT_EQ(lstat(path_.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(contents(real), "new\n");
}

// A write beyond the file-size limit fails with EFBIG (SIGXFSZ ignored, as the program ignores it); the
// commit fails with it and the old file stays, in full. Run in a child, whose limit is its own.
TEST_F(ReplacedFileTest, AWriteBeyondTheSizeLimitLeavesTheOldFile) {
    const std::string old(5000, 'o');
    put(path_, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1000;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(10);
        auto opened = ReplacedFile::open(path_);
        if (!std::holds_alternative<ReplacedFile>(opened)) _exit(11);
        ReplacedFile& file = std::get<ReplacedFile>(opened);
        int first = 0;
        for (int line = 0; line < 100 && first == 0; ++line) first = file.write("1000000 0.5 0.25\n");
        if (first != EFBIG) _exit(12);
        _exit(file.commit() == EFBIG ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contents(path_), old);
    EXPECT_EQ(names(), std::vector<std::string>{"result.s1p"});
}

// What cannot be written is refused at the open, with its reason, before anything has been written: a
// folder, a file in a folder that does not exist or cannot be written, a FIFO that no one reads.
TEST_F(ReplacedFileTest, TargetsThatCannotBeWrittenAreRefusedAtOnce) {
    const std::string fifo = directory_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = directory_ + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
    struct Case {
        std::string path;
        int error;
    };
    std::vector<Case> cases = {{directory_, EISDIR}, {directory_ + "/none/result.s1p", ENOENT}, {fifo, ENXIO}};
    if (geteuid() != 0) cases.push_back({locked + "/result.s1p", EACCES});  // root writes anywhere
    for (const Case& c : cases) {
        const auto file = ReplacedFile::open(c.path);
        ASSERT_TRUE(std::holds_alternative<int>(file)) << c.path;
        EXPECT_EQ(std::get<int>(file), c.error) << c.path << ": " << std::strerror(std::get<int>(file));
    }
    EXPECT_EQ(names().size(), 2u) << "nothing was left beside them";
}

// A FIFO that a reader holds open gets the whole text at the commit, and nothing before it.
TEST_F(ReplacedFileTest, AFifoWithAReaderGetsTheWholeTextAtTheCommit) {
    const std::string fifo = directory_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ReplacedFile file = opened(fifo);
    const std::string text = std::string(200000, 'x') + "\n";  // more than the pipe holds at once
    file.write(text);
    char probe[1];
    EXPECT_EQ(read(reader, probe, 1), -1) << "nothing before the commit";
    std::string received;
    std::thread drain([&] {
        fcntl(reader, F_SETFL, 0);
        char block[65536];
        for (ssize_t n; (n = read(reader, block, sizeof block)) > 0;) received.append(block, static_cast<std::size_t>(n));
    });
    EXPECT_EQ(file.commit(), 0);
    drain.join();
    close(reader);
    EXPECT_EQ(received, text);
}

}  // namespace
