// The command-line program writing its PNG picture or mesh file where no
// file can be written: a read-only folder, a missing folder, a device, a
// disk that fills up mid-write. Each gives a clear error naming the path,
// exit status 1, and no file (complete or partial) under the requested
// name; a file that was there before is kept as it was.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace isoshade {
namespace {

namespace fs = std::filesystem;

// Where the output goes.
enum class Place {
  kReadOnlyFolder,  // a folder without write permission
  kMissingFolder,   // a folder that does not exist
  kDevice,          // /dev/full, a device rather than a file
  kDiskFills,       // a writable folder, but the file size limit stops the write
};

struct FileCase {
  const char* Name;
  const char* Command;  // "render" (PNG) or "mesh"
  const char* FileName;
  Place Where;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.Name; }

struct ToolRun {
  bool Ran = false;  // false when the program could not be started as asked
  int ExitCode = -1;
  std::string Errors;  // what it wrote to stderr
};

// A nobody user for the read-only folder: the superuser ignores
// permission bits, so the program runs as this user instead.
constexpr uid_t kNobody = 65534;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with args; optionally as an unprivileged user, and with
// a limit on the size of the files it writes (what a full disk does to a
// write half-way: the write fails with an error, the process goes on).
ToolRun RunTool(const std::vector<std::string>& args, bool unprivileged, rlim_t fileSizeLimit) {
  std::vector<char*> argv;
  std::string tool = ISOSHADE_CLI_TOOL;
  argv.push_back(tool.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int errors[2];
  if (pipe(errors) != 0) return {};
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    close(errors[1]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    if (unprivileged && geteuid() == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    }
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(errors[1]);
  ToolRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(errors[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.Errors.append(buffer, static_cast<std::size_t>(n));
  }
  close(errors[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return run;
  run.ExitCode = WEXITSTATUS(status);
  run.Ran = run.ExitCode != 126 && run.ExitCode != 127;
  return run;
}

class FileWritingTest : public testing::TestWithParam<FileCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/isoshade-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Open to the unprivileged user, who must reach the read-only folder.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code error;
    fs::permissions(folder_ / "read-only", fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(folder_, error);
  }

  // Every name under the folder, at any depth.
  std::vector<std::string> Contents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      names.push_back(entry.path().lexically_relative(folder_).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_P(FileWritingTest, ClearErrorExitOneAndNoPartialFile) {
  const FileCase& c = GetParam();
  fs::path target;
  bool unprivileged = false;
  rlim_t fileSizeLimit = 0;
  std::vector<std::string> before;
  switch (c.Where) {
    case Place::kReadOnlyFolder:
      fs::create_directory(folder_ / "read-only");
      fs::permissions(folder_ / "read-only", fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
      target = folder_ / "read-only" / c.FileName;
      unprivileged = true;
      before = {"read-only"};
      break;
    case Place::kMissingFolder:
      target = folder_ / "missing" / c.FileName;
      break;
    case Place::kDevice:
      if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
      target = "/dev/full";
      if (std::string(c.Command) == "mesh") {
        // The mesh file's name must end in its format: a link with that
        // name leads to the device.
        target = folder_ / c.FileName;
        fs::create_symlink("/dev/full", target);
        before = {c.FileName};
      }
      break;
    case Place::kDiskFills:
      target = folder_ / c.FileName;
      { std::ofstream(target) << "the previous file"; }
      fileSizeLimit = 1024;  // far less than either file needs
      before = {c.FileName};
      break;
  }

  const ToolRun run = RunTool({c.Command, "-o", target.string()}, unprivileged, fileSizeLimit);
  if (!run.Ran) GTEST_SKIP() << "the program cannot be started as an unprivileged user here";

  EXPECT_EQ(run.ExitCode, 1);
  const std::string expected =
      "isoshade-cli " + std::string(c.Command) + ": cannot write '" + target.string() + "': ";
  EXPECT_EQ(run.Errors.rfind(expected, 0), 0u) << run.Errors;
  EXPECT_EQ(run.Errors.find('\n'), run.Errors.size() - 1) << "one line: " << run.Errors;

  // Nothing new under the folder: no file under the name, no temporary.
  EXPECT_EQ(Contents(), before);
  if (c.Where == Place::kDiskFills) {
    EXPECT_EQ(ReadAll(target), "the previous file");
  }
  if (c.Where == Place::kDevice) {
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, FileWritingTest,
    testing::Values(FileCase{"PngReadOnlyFolder", "render", "surface.png", Place::kReadOnlyFolder},
                    FileCase{"PngMissingFolder", "render", "surface.png", Place::kMissingFolder},
                    FileCase{"PngDevice", "render", "surface.png", Place::kDevice},
                    FileCase{"PngDiskFills", "render", "surface.png", Place::kDiskFills},
                    FileCase{"MeshReadOnlyFolder", "mesh", "surface.obj", Place::kReadOnlyFolder},
                    FileCase{"MeshMissingFolder", "mesh", "surface.stl", Place::kMissingFolder},
                    FileCase{"MeshDevice", "mesh", "surface.ply", Place::kDevice},
                    FileCase{"MeshDiskFills", "mesh", "surface.ply", Place::kDiskFills}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace isoshade
